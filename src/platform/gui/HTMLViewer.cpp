#include "platform/gui/HTMLViewer.h"

#include "platform/files/BinaryStream.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/PageBudget.h"
#include "platform/gui/PageLayoutBudget.h"
#include "platform/runtime/Host.h"
#include "platform/runtime/Runtime.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <optional>

namespace {

// A page file larger than this cannot be within the budget in any encoding.
constexpr qint64 kMaxPageFileBytes = 4 * PageBudget::kMaxBytes;

// What a regular file holds, when that is no more than limit bytes; nothing
// for anything else (a FIFO or a device is not even waited for). tooLarge
// tells a file past the limit, which the read itself finds.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit, bool* tooLarge = nullptr)
{
    try {
        const BinaryStreamPtr stream = BinaryStream::Open(std::make_shared<FolderItem>(path));
        std::optional<QByteArray> bytes = stream->ReadWithin(limit);
        if (tooLarge) *tooLarge = !bytes;
        return bytes;
    } catch (const RuntimeException&) {
        return std::nullopt;
    }
}

// The document of a page: the one way its engine reaches pictures and style
// sheets. Whatever it refuses gets a stand-in, so that the engine tries no
// other way to the file.
class PageDocument final : public QTextDocument {
public:
    using QTextDocument::QTextDocument;
    QString folder; // canonical; "" for none

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (std::optional<QByteArray> bytes = Read(baseUrl().resolved(name))) return *bytes;
        return PageBudget::NoResource(type);
    }

private:
    std::optional<QByteArray> Read(const QUrl& url) const
    {
        if (folder.isEmpty() || !url.isLocalFile()) return std::nullopt;
        const QString path = url.toLocalFile();
        if (!QDir::isAbsolutePath(path)) return std::nullopt;
        // Links followed and ".." gone before anything is opened.
        const QString real = QFileInfo(path).canonicalFilePath();
        if (real.isEmpty() || !real.startsWith(folder + u'/') || !QFileInfo(real).isFile()) return std::nullopt;
        return ReadRegularFile(real, HTMLViewer::kMaxResourceBytes);
    }
};

class ViewerBrowser final : public QTextBrowser {
public:
    ViewerBrowser()
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        page = new PageDocument(this);
        setDocument(page);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { LinkClicked(url); });
    }

    PageDocument* page;

private:
    void LinkClicked(const QUrl& url)
    {
        if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
            scrollToAnchor(url.fragment());
            return;
        }
        const QString scheme = url.scheme().toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return;
        const QString address = url.toString(QUrl::FullyEncoded);
        RuntimeCall([address] { Host().ShowURL(address); });
    }
};

} // namespace

HTMLViewer::HTMLViewer(Window* owner) : Control(owner, new ViewerBrowser) {}

HTMLViewer::~HTMLViewer() = default;

QTextBrowser* HTMLViewer::NativeBrowser() const { return static_cast<QTextBrowser*>(NativeWidget()); }

void HTMLViewer::LoadURL(const QString& url)
{
    const QUrl address(url);
    if (!address.isLocalFile())
        throw OLEException(QStringLiteral("Only local pages can be shown: %1").arg(url), kCodeAccessDenied);
    const QString path = address.toLocalFile();
    if (!QFileInfo(path).isFile())
        throw OLEException(QStringLiteral("The page could not be found: %1").arg(path), kCodeFileNotFound);
    bool tooLarge = false;
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxPageFileBytes, &tooLarge);
    if (tooLarge)
        throw OLEException(QStringLiteral("The page is too large to be shown: %1").arg(path), kCodePageTooLarge);
    if (!bytes) throw OLEException(QStringLiteral("The page could not be read: %1").arg(path), kCodeAccessDenied);
    QStringDecoder decoder = QStringDecoder::decoderForHtml(*bytes);
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    const PageBudget::PreparedPage page = PageBudget::Prepare(decoder.decode(*bytes));
    if (!page.Refusal.isEmpty())
        throw OLEException(QStringLiteral("The page cannot be shown: %1").arg(page.Refusal), kCodePageTooLarge);

    QTextBrowser* browser = NativeBrowser();
    browser->document()->setBaseUrl(address);
    browser->setHtml(page.Html);
    if (DocumentComplete) DocumentComplete(url);
}

QString HTMLViewer::PageRefusal(const QString& html) { return PageBudget::Prepare(html).Refusal; }

void HTMLViewer::SetResourceFolder(const QString& path)
{
    static_cast<ViewerBrowser*>(NativeBrowser())->page->folder = path.isEmpty() ? QString()
                                                                                : QFileInfo(path).canonicalFilePath();
}

QString HTMLViewer::ResourceFolder() const { return static_cast<ViewerBrowser*>(NativeBrowser())->page->folder; }

QString HTMLViewer::PlainText() const { return NativeBrowser()->toPlainText(); }

QString HTMLViewer::Title() const { return NativeBrowser()->documentTitle(); }

void HTMLViewer::Copy()
{
    // Through the framework's clipboard, so the copy goes where every other
    // control's copy goes; nothing selected leaves the clipboard as it is.
    const QString text = SelectedText();
    if (!text.isEmpty()) Clipboard().SetText(text);
}

void HTMLViewer::SelectAll() { NativeBrowser()->selectAll(); }

QString HTMLViewer::SelectedText() const
{
    // The document's paragraph separators become the platform's line breaks.
    return NativeBrowser()->textCursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n'));
}
