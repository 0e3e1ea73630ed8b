// The framework's HTML viewer: local pages only, decoded as UTF-8 unless they
// say otherwise, and links that open only web addresses, in the browser.
#include "platform/gui/HTMLViewer.h"

#include "platform/gui/Window.h"
#include "support/RecordingHost.h"
#include "support/TestRuntime.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class HTMLViewerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestRuntime(); }
    void SetUp() override
    {
        window = Window::New<Window>();
        viewer = window->AddControl<HTMLViewer>();
    }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(path).toString();
    }

    QTemporaryDir folder;
    std::shared_ptr<Window> window;
    HTMLViewer* viewer = nullptr;
};

} // namespace

TEST_F(HTMLViewerTest, PagesAreReadAsUTF8UnlessTheyNameAnotherSet)
{
    EXPECT_TRUE(viewer->IsAvailable());
    QStringList completed;
    viewer->DocumentComplete = [&](const QString& url) { completed << url; };

    const QString plain = Write("plain.html", QString("<p>naïve café – ✓</p>").toUtf8());
    viewer->LoadURL(plain);
    EXPECT_EQ(viewer->PlainText(), "naïve café – ✓");

    viewer->LoadURL(Write("latin.html", QByteArray("<html><head><meta charset=\"iso-8859-1\"></head>"
                                                   "<body><p>caf\xe9</p></body></html>")));
    EXPECT_EQ(viewer->PlainText(), "café");
    EXPECT_EQ(completed.size(), 2);
    EXPECT_EQ(completed[0], plain);
}

TEST_F(HTMLViewerTest, OnlyReadableLocalPagesLoad)
{
    viewer->LoadURL(Write("shown.html", "<p>shown</p>"));
    const struct {
        QString url;
        qint64 code;
    } cases[] = {
        {"https://example.invalid/page.html", HTMLViewer::kCodeAccessDenied},
        {"ftp://example.invalid/page.html", HTMLViewer::kCodeAccessDenied},
        {QUrl::fromLocalFile(folder.filePath("missing.html")).toString(), HTMLViewer::kCodeFileNotFound},
        {QUrl::fromLocalFile(folder.path()).toString(), HTMLViewer::kCodeFileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        try {
            viewer->LoadURL(c.url);
            ADD_FAILURE() << "loaded";
        } catch (const OLEException& e) {
            EXPECT_EQ(e.ErrorNumber, c.code);
            EXPECT_EQ(e.ClassName(), "OLEException");
        }
        EXPECT_EQ(viewer->PlainText(), "shown");
    }
}

TEST_F(HTMLViewerTest, OnlyWebLinksOpenAndOnlyInTheBrowser)
{
    RecordingHost host;
    viewer->LoadURL(Write("links.html", "<p>links</p>"));
    for (const char* link : {"https://example.invalid/a?b=c", "http://example.invalid/", "file:///etc/passwd",
                             "javascript:alert(1)", "mailto:someone@example.invalid", "#top"})
        emit viewer->NativeBrowser()->anchorClicked(QUrl(link));
    EXPECT_EQ(host.OpenedURLs, (QStringList{"https://example.invalid/a?b=c", "http://example.invalid/"}));
    EXPECT_EQ(viewer->PlainText(), "links") << "a link never replaces the page";
}
