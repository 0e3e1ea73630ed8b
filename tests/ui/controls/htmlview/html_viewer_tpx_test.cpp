// The HTML view's temporary pages: where they are written, what the view
// shows, the three failure messages, and the deletion of the pages when the
// view goes.
#include "ui/controls/htmlview/HTMLViewerTPX.h"

#include "platform/gui/Window.h"
#include "support/AppFixture.h"
#include "support/DebugLogCapture.h"
#include "support/FileContents.h"
#include "support/FileSystemFakes.h"
#include "support/MessageBoxRecorder.h"
#include "support/TemporaryFolderScope.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QString kMessageA = "Could not load temporary HTML page because a temporary item could not be allocated on the "
                          "startup disk.\n\nPlease ensure you have permission to write to this disk.";
// Shown when the written page cannot be found again before it is loaded.
const QString kMessageB = "Failed to find temporary HTML page after it was written to the disk.\n\nThe temporary "
                          "file may have been deleted before it could be read, or you may have not had permission to "
                          "create this file in the computer's temporary folder.";

// A view whose writing and loading a test can spoil.
class SpoiledViewer : public HTMLViewerTPX {
public:
    using HTMLViewerTPX::HTMLViewerTPX;
    // Each value other than `Nothing` makes one step of writing or loading fail.
    enum class Spoil { Nothing, WriteFails, FileVanishes, EngineRejects, LoadThrows };
    Spoil spoil = Spoil::Nothing;

protected:
    // `WriteFails` returns before anything is written. `FileVanishes` lets the base write succeed
    // and then deletes the file, so the later lookup misses it.
    bool SavePageTPX(BinaryStream& page, const QString& html) override
    {
        if (spoil == Spoil::WriteFails) return false;
        const bool saved = HTMLViewerTPX::SavePageTPX(page, html);
        if (spoil == Spoil::FileVanishes) QFile::remove(page.File()->NativePath());
        return saved;
    }

public:
    // Both throws happen before the base load, so the page already shown stays. The OLE code is
    // the one quoted in the expected message.
    void LoadURL(const QString& url) override
    {
        if (spoil == Spoil::EngineRejects) throw OLEException("rejected", -2147467259);
        if (spoil == Spoil::LoadThrows) throw IOException("broken", 5);
        HTMLViewerTPX::LoadURL(url);
    }
};

// `temp` is declared first, so it is destroyed last. The view, which deletes its pages and logs
// failures as it goes, is destroyed while the log, the message recorder and the folder still
// exist.
class HTMLViewerTPXTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        window = Window::New<Window>();
        view = std::make_unique<SpoiledViewer>(window.get());
    }
    void TearDown() override
    {
        // The view was built with the window's raw pointer, so it is destroyed before the window.
        view.reset();
        window.reset();
        AppFixture::TearDown();
    }

    // Lists directories as well, since one test puts folders in place of pages. `QDir::Time` with
    // `Reversed` gives the oldest first.
    QStringList Pages() const
    {
        return QDir(temp.Path())
            .entryList(QStringList{"*.html"}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                       QDir::Time | QDir::Reversed);
    }
    static QString PathOf(const BinaryStreamPtr& page) { return page->File()->NativePath(); }

    TemporaryFolderScope temp;
    MessageBoxRecorder messages;
    DebugLogCapture log;
    std::shared_ptr<Window> window;
    std::unique_ptr<SpoiledViewer> view;
};

} // namespace

TEST_F(HTMLViewerTPXTest, APageIsWrittenToItsOwnFileAndShown)
{
    const QString html = "<html><head><title>Notes</title></head><body><p>Grüße aus Zürich – 東京</p></body></html>";
    // The file name must be "TPXTemp-" plus 20 lowercase letters or digits. The bytes must be
    // plain UTF-8, and group and other access must be cleared. Plain text and title come from the
    // loaded page.
    view->LoadTemporaryPageTPX(html);

    ASSERT_EQ(view->xLoadTempPages.size(), 1u);
    const BinaryStreamPtr page = view->xLoadTempPages[0];
    EXPECT_EQ(QFileInfo(PathOf(page)).absolutePath(), QFileInfo(temp.Path()).absoluteFilePath());
    EXPECT_TRUE(
        QRegularExpression("^TPXTemp-[a-z0-9]{20}\\.html$").match(QFileInfo(PathOf(page)).fileName()).hasMatch())
        << PathOf(page).toStdString();
    QFile file(PathOf(page));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), html.toUtf8()) << "UTF-8 without a byte-order mark";
    EXPECT_EQ(file.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), QFile::Permissions())
        << "a page in the shared folder is the user's alone";
    EXPECT_EQ(view->PlainText(), "Grüße aus Zürich – 東京");
    EXPECT_EQ(view->Title(), "Notes");
    EXPECT_TRUE(messages.Messages.isEmpty());
}

// `xLoadTempPages` keeps the pages in load order, so index 3 is the one shown.
TEST_F(HTMLViewerTPXTest, ThePagesGoWithTheViewNewestFirst)
{
    for (const char* body : {"one", "two", "three", "four"}) view->LoadTemporaryPageTPX(QString("<p>%1</p>").arg(body));
    EXPECT_EQ(view->PlainText(), "four") << "the latest page is shown";
    ASSERT_EQ(Pages().size(), 4) << "loading a page keeps the earlier ones";
    const auto pages = view->xLoadTempPages;

    // Something else removed the second page; the first and the third cannot
    // be removed (a folder that is not empty stands in their place).
    QFile::remove(PathOf(pages[1]));
    for (int i : {0, 2}) {
        QFile::remove(PathOf(pages[i]));
        // A directory with a child cannot be removed as a file, so deleting these two fails. Page
        // 1 is simply missing.
        ASSERT_TRUE(QDir().mkpath(PathOf(pages[i]) + "/inside"));
    }
    // Destroying the view is expected to log the failure for page 2 and then page 0, say nothing
    // of the missing page 1, and delete page 3. That leaves the two folders.
    view.reset();

    EXPECT_EQ(log.Lines, (QStringList{"Failed to delete temporary HTML file at: " + PathOf(pages[2]),
                                      "Failed to delete temporary HTML file at: " + PathOf(pages[0])}))
        << "each undeletable page once, the newest first; the missing one silently";
    EXPECT_FALSE(QFileInfo::exists(PathOf(pages[3])));
    EXPECT_EQ(Pages().size(), 2);
    EXPECT_TRUE(messages.Messages.isEmpty());
}

// A failed load keeps "before" shown. A write failure and a vanished file add no listed page. A
// rejecting engine leaves its written page listed, giving 2, so it runs last to keep the earlier
// counts at 1.
TEST_F(HTMLViewerTPXTest, FailuresAreReportedAndKeepThePageShownBefore)
{
    view->LoadTemporaryPageTPX("<p>before</p>");
    const struct {
        const char* name;
        SpoiledViewer::Spoil spoil;
        QStringList messages;
        size_t listed;
    } cases[] = {
        {"write fails", SpoiledViewer::Spoil::WriteFails, {}, 1},
        {"file vanishes", SpoiledViewer::Spoil::FileVanishes, {kMessageB}, 1},
        {"engine rejects",
         SpoiledViewer::Spoil::EngineRejects,
         {"HTMLViewer.LoadPage() is unavailable.\n\nAn OLE Exception has occured.\nCode: -2147467259"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Messages.clear();
        view->spoil = c.spoil;
        view->LoadTemporaryPageTPX("<p>after</p>");
        EXPECT_EQ(messages.Messages, c.messages);
        EXPECT_EQ(view->xLoadTempPages.size(), c.listed);
        EXPECT_EQ(size_t(Pages().size()), c.listed) << "no page is left behind unlisted";
        EXPECT_EQ(view->PlainText(), "before");
        // Reset so the next case fails only in its own way.
        view->spoil = SpoiledViewer::Spoil::Nothing;
    }
}

// The page's name is taken by a link to a file of the player's as soon as the
// page appears (the page moving aside): the page is written through the file
// made for it, so the player's file stays as it was, and the view shows
// neither that file nor an empty page.
TEST_F(HTMLViewerTPXTest, ALinkInPlaceOfANewPageLeavesThePlayersFileAlone)
{
    // `precious` lies outside the temporary folder. The fault hook runs at each file step. The
    // first time it meets a regular, non-link ".html" file, it moves that file aside and puts a
    // link to `precious` in its place; `taken` stops a second swap.
    QTemporaryDir documents;
    const QString precious = documents.filePath(QStringLiteral("precious.txt"));
    ASSERT_TRUE(WriteFileContents(precious, "precious"));
    QString taken;
    InjectedFileFaults faults([&](IOErrors::Step, const QString& path) {
        if (taken.isEmpty() && path.endsWith(QStringLiteral(".html")) && QFileInfo(path).isFile()
            && !QFileInfo(path).isSymLink() && QFile::rename(path, path + QStringLiteral(".aside"))
            && QFile::link(precious, path))
            taken = path;
        return 0;
    });
    view->LoadTemporaryPageTPX("<p>mine</p>");
    ASSERT_FALSE(taken.isEmpty());
    // The page is written through the file made for it, not through the link, so `precious` keeps
    // its bytes. The lookup then fails and raises message B.
    EXPECT_EQ(ReadFileContents(precious), QByteArray("precious"));
    EXPECT_EQ(messages.Messages, QStringList{kMessageB});
    EXPECT_TRUE(view->xLoadTempPages.empty());
    EXPECT_NE(view->PlainText(), "precious");
    view.reset();
    EXPECT_TRUE(QFileInfo(taken).isSymLink()) << "the link is not the view's to remove";
}

// A TMPDIR cleaned away with the session that set it: the page goes to
// /tmp, as the system's own tools' files do, and goes with the view.
TEST_F(HTMLViewerTPXTest, WhereTheTemporaryFolderIsGoneThePageGoesToTmp)
{
    // The first page goes to the fixture's folder. Inside the scope the temporary folder does not
    // exist, so the second page must go to /tmp, and the scope must not create the folder.
    view->LoadTemporaryPageTPX("<p>before</p>");
    {
        const TemporaryFolderScope gone(TemporaryFolderScope::Kind::Missing);
        view->LoadTemporaryPageTPX("<p>after</p>");
        EXPECT_FALSE(QFileInfo::exists(gone.Path()));
    }
    EXPECT_TRUE(messages.Messages.isEmpty());
    ASSERT_EQ(view->xLoadTempPages.size(), 2u);
    const QString page = PathOf(view->xLoadTempPages[1]);
    EXPECT_EQ(QFileInfo(page).absolutePath(), QStringLiteral("/tmp"));
    EXPECT_EQ(view->PlainText(), "after");
    // The /tmp page is still listed, so destroying the view removes it as well.
    view.reset();
    EXPECT_FALSE(QFileInfo::exists(page));
}

// The page is written and listed before the load throws, so the view still deletes it when it is
// destroyed.
TEST_F(HTMLViewerTPXTest, APageWhoseLoadFailsIsStillDeletedWithTheView)
{
    view->spoil = SpoiledViewer::Spoil::LoadThrows;
    EXPECT_THROW(view->LoadTemporaryPageTPX("<p>page</p>"), IOException);
    ASSERT_EQ(view->xLoadTempPages.size(), 1u);
    const QString path = PathOf(view->xLoadTempPages[0]);
    EXPECT_TRUE(QFileInfo::exists(path));
    view.reset();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(Pages().isEmpty());
}
