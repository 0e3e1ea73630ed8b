#include "platform/gui/HTMLViewer.h"

#include "platform/gui/Clipboard.h"
#include "platform/runtime/Host.h"
#include "platform/runtime/Runtime.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

namespace {

class ViewerBrowser final : public QTextBrowser {
public:
    ViewerBrowser()
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { LinkClicked(url); });
    }

protected:
    // Pictures and style sheets of a page: local files only.
    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl resolved = document()->baseUrl().resolved(name);
        if (!resolved.isLocalFile()) return QVariant();
        return QTextBrowser::loadResource(type, resolved);
    }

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
    QFile file(path);
    if (!QFileInfo(path).isFile())
        throw OLEException(QStringLiteral("The page could not be found: %1").arg(path), kCodeFileNotFound);
    if (!file.open(QIODevice::ReadOnly))
        throw OLEException(QStringLiteral("The page could not be read: %1").arg(path), kCodeAccessDenied);
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString html = decoder.decode(bytes);

    QTextBrowser* browser = NativeBrowser();
    browser->document()->setBaseUrl(address);
    browser->setHtml(html);
    if (DocumentComplete) DocumentComplete(url);
}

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
