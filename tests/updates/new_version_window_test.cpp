// The new-version window: its button follows the download, and closing it
// ends the download without a word.
#include "update_fixture.h"

#include "platform/gui/Label.h"
#include "platform/gui/ProgressBar.h"
#include "platform/gui/PushButton.h"
#include "support/TemporaryFolderScope.h"
#include "updates/wndUpdateAvailable.h"

#include <QDir>

namespace {

TEST_F(UpdateTest, TheWindowShowsTheDownloadAndItsCloseStopsItSilently)
{
    TemporaryFolderScope temp;
    server.Route("/Setup.exe", TestReply::Trickle(QByteArray(3000, 'x'), 100, 40));
    auto window = Window::New<wndUpdateAvailable>();
    window->SetDownloadURL(server.URL(QStringLiteral("/Setup.exe")));
    window->Show(QString(), false);
    EXPECT_FALSE(window->progDownload()->Visible());
    EXPECT_FALSE(window->lblDownloadProgress()->Visible());

    window->btnDownload()->Push();
    EXPECT_EQ(window->btnDownload()->Caption(), QStringLiteral("Stop"));
    EXPECT_TRUE(window->progDownload()->Visible());
    ASSERT_TRUE(ProcessEventsUntil([&] { return window->lblDownloadProgress()->Text() == QLatin1String("Downloading..."); }, 10000));
    EXPECT_TRUE(window->lblDownloadProgress()->Visible());
    EXPECT_EQ(window->progDownload()->Maximum(), 0);   // chunked: no length announced

    window->Close();
    ProcessEventsUntil([] { return false; }, 200);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(QDir(temp.Path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(window->Download().Socket().WillBeDestroyed());
}

} // namespace
