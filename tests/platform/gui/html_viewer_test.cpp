// The framework's HTML viewer: local pages only, decoded as UTF-8 unless they
// say otherwise, and links that open only web addresses, in the browser.
#include "platform/gui/HTMLViewer.h"

#include "platform/gui/PageBudget.h"

#include "platform/gui/Window.h"
#include "support/FileSystemFakes.h"
#include "support/ForbiddenFiles.h"
#include "support/RecordingHost.h"
#include "support/TestRuntime.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class HTMLViewerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestRuntime(); }
    void SetUp() override
    {
        window = Window::New<Window>();
        viewer = window->AddControl<HTMLViewer>();
    }

    // Writes the bytes to a file in the test's temporary folder and returns its file URL. It uses
    // EXPECT rather than ASSERT because gtest's ASSERT works only in functions returning void.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(path).toString();
    }

    // Members are destroyed in reverse order, so the window and its viewer go before the folder
    // and its files are removed.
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

    // This page names no character set, so its bytes must be read as UTF-8 for the text to match.
    const QString plain = Write("plain.html", QString("<p>naïve café – ✓</p>").toUtf8());
    viewer->LoadURL(plain);
    EXPECT_EQ(viewer->PlainText(), "naïve café – ✓");

    // The meta tag names iso-8859-1, so the lone byte after caf must read as é. DocumentComplete
    // must have fired for both pages, the first time with the URL exactly as given.
    viewer->LoadURL(Write("latin.html", QByteArray("<html><head><meta charset=\"iso-8859-1\"></head>"
                                                   "<body><p>caf\xe9</p></body></html>")));
    EXPECT_EQ(viewer->PlainText(), "café");
    EXPECT_EQ(completed.size(), 2);
    EXPECT_EQ(completed[0], plain);
}

TEST_F(HTMLViewerTest, OnlyReadableLocalPagesWithinTheBudgetLoad)
{
    viewer->LoadURL(Write("shown.html", "<p>shown</p>"));
    const QString fifo = folder.filePath("pipe.html");
    // A named pipe, like the folder and /dev/zero below, is no regular file, and the viewer must
    // report all three as not found.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Each URL must throw OLEException with its code. Other schemes are denied, files that are
    // missing or not regular are not found, and pages over the budget are too large, whether by
    // bytes (kMaxBytes + 1), by nesting (50000 divs) or by height (100 lines, each 100000 pixels
    // tall).
    const struct {
        QString url;
        qint64 code;
    } cases[] = {
        {"https://example.invalid/page.html", HTMLViewer::kCodeAccessDenied},
        {"ftp://example.invalid/page.html", HTMLViewer::kCodeAccessDenied},
        {QUrl::fromLocalFile(folder.filePath("missing.html")).toString(), HTMLViewer::kCodeFileNotFound},
        {QUrl::fromLocalFile(folder.path()).toString(), HTMLViewer::kCodeFileNotFound},
        {QUrl::fromLocalFile(fifo).toString(), HTMLViewer::kCodeFileNotFound},
        {"file:///dev/zero", HTMLViewer::kCodeFileNotFound},
        {Write("large.html", QByteArray(PageBudget::kMaxBytes + 1, 'x')), HTMLViewer::kCodePageTooLarge},
        {Write("huge.html", QByteArray(4 * PageBudget::kMaxBytes + 1, 'x')), HTMLViewer::kCodePageTooLarge},
        {Write("deep.html", QString("<div>").repeated(50000).toUtf8()), HTMLViewer::kCodePageTooLarge},
        {Write("tall.html", "<p style='line-height:100000px'>" + QByteArray("x<br>").repeated(100)),
         HTMLViewer::kCodePageTooLarge},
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
        // A refused load leaves the page that was loaded before it.
        EXPECT_EQ(viewer->PlainText(), "shown");
    }
}

TEST_F(HTMLViewerTest, APageThatGrowsPastTheLimitBeforeItIsReadIsTooLarge)
{
    viewer->LoadURL(Write("shown.html", "<p>shown</p>"));
    const QString url = Write("growing.html", "<p>small when looked at</p>");
    InjectedFileFaults grows([&](IOErrors::Step step, const QString& path) {
        // When the viewer opens growing.html, the hook resizes it to 1 << 30 bytes (1073741824). A
        // file that was small when it was written must therefore still be refused while it is
        // read.
        if (step == IOErrors::Step::Open && path.endsWith("growing.html")) QFile::resize(path, qint64(1) << 30);
        return 0;
    });
    try {
        viewer->LoadURL(url);
        ADD_FAILURE() << "loaded";
    } catch (const OLEException& e) {
        EXPECT_EQ(e.ErrorNumber, HTMLViewer::kCodePageTooLarge);
    }
    EXPECT_EQ(viewer->PlainText(), "shown");
}

TEST_F(HTMLViewerTest, OnlyWebLinksOpenAndOnlyInTheBrowser)
{
    RecordingHost host;
    viewer->LoadURL(Write("links.html", "<p>links</p>"));
    // Each link is fed to the browser's anchorClicked signal as a click would be. RecordingHost
    // collects what reaches the browser, so only the http and https links may appear, in order,
    // and the file, javascript, mailto and fragment links do nothing.
    for (const char* link : {"https://example.invalid/a?b=c", "http://example.invalid/", "file:///etc/passwd",
                             "javascript:alert(1)", "mailto:someone@example.invalid", "#top"})
        emit viewer->NativeBrowser()->anchorClicked(QUrl(link));
    EXPECT_EQ(host.OpenedURLs, (QStringList{"https://example.invalid/a?b=c", "http://example.invalid/"}));
    EXPECT_EQ(viewer->PlainText(), "links") << "a link never replaces the page";
}

namespace {

// A resource may come back as a QImage or as bytes. Bytes that decode to nothing, as an empty
// variant's do, give a null image of size 0 by 0; the checks also allow a placeholder 1 pixel
// wide.
QSize PictureSize(const QVariant& resource)
{
    if (resource.userType() == QMetaType::QImage) return resource.value<QImage>().size();
    return QImage::fromData(resource.toByteArray()).size();
}

} // namespace

TEST_F(HTMLViewerTest, APageUsesFilesOfTheResourceFolderAndOpensNothingElse)
{
    QTemporaryDir resources;
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(resources.filePath("picture.png")));
    viewer->SetResourceFolder(resources.path());
    // The page carries ForbiddenFiles' markup, and Opened must stay empty after layout and
    // drawing, while picture.png from the same folder still loads.
    ForbiddenFiles forbidden(resources.path());

    const QString page = QUrl::fromLocalFile(resources.filePath("page.html")).toString();
    QFile file(resources.filePath("page.html"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("<p>shown</p><img src=\"picture.png\">" + forbidden.PageMarkup()).toUtf8());
    file.close();
    viewer->LoadURL(page);
    // Laying out and drawing makes the document ask for its resources, so the checks below see
    // what it fetched.
    LayOutAndDraw(*viewer);

    EXPECT_EQ(forbidden.Opened(), QStringList());
    EXPECT_TRUE(viewer->PlainText().startsWith("shown"));
    QTextDocument* document = viewer->NativeBrowser()->document();
    EXPECT_EQ(PictureSize(document->resource(QTextDocument::ImageResource, QUrl("picture.png"))), QSize(4, 4));
    // A device file, a data URL and a web address all give no picture, even with a resource folder
    // set.
    for (const char* refused : {"/dev/zero", "data:image/png;base64,iVBORw0KGgo=", "https://127.0.0.1:1/picture.png"})
        EXPECT_LE(PictureSize(document->resource(QTextDocument::ImageResource, QUrl(refused))).width(), 1) << refused;
}

TEST_F(HTMLViewerTest, WithoutAResourceFolderAPageUsesNoFileAtAll)
{
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.filePath("picture.png")));
    ForbiddenFiles forbidden(folder.path());
    // Without SetResourceFolder, even the picture.png beside the page stays unloaded.
    viewer->LoadURL(Write("page.html", ("<p>shown</p><img src=\"picture.png\">" + forbidden.PageMarkup()).toUtf8()));
    LayOutAndDraw(*viewer);
    EXPECT_EQ(forbidden.Opened(), QStringList());
    EXPECT_LE(
        PictureSize(viewer->NativeBrowser()->document()->resource(QTextDocument::ImageResource, QUrl("picture.png")))
            .width(),
        1);
}
