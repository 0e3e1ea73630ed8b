#include "FuzzTargets.h"

#include "bugreporter/ccBugReporter.h"
#include "core/ExtensionDate.h"
#include "core/UniversalExtension.h"
#include "core/XMLData.h"
#include "core/XMLExtension.h"
#include "game/scenes/GameState.h"
#include "game/window/SavedGameFile.h"
#include "platform/runtime/HandoffMessage.h"
#include "platform/gui/HTMLViewer.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Runtime.h"
#include "platform/xml/XmlDocument.h"
#include "storage/PreferenceJournal.h"
#include "storage/TextFiles.h"
#include "updates/LegacyUpdateEngine.h"
#include "updates/WebNotices.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

namespace {

// A saved game as the reader takes one: the document's root element read
// into a fresh state.
void SavedGame(const QByteArray& bytes)
{
    XmlDocumentPtr doc;
    try {
        doc = XmlDocument::ParseBytes(bytes);
    } catch (const XmlException&) {
        return;
    }
    GameState state;
    SavedGameFile::Read(XMLData(doc->DocumentElement()), state);
}

void TypedXML(const QByteArray& bytes)
{
    try {
        XMLExtension::AsDictionaryFromXMLStringTPX(QString::fromUtf8(bytes));
    } catch (const XmlException&) {
        // nesting too deep: refused, as documented
    }
}

// The settings a quit could not store, read as the next start reads them:
// from their file beside a registry of the fuzzer's own.
void UnstoredSettings(const QByteArray& bytes)
{
    static QTemporaryDir config;
    static const bool pointed = qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    (void)pointed;
    const QString path = PreferenceJournal::File();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(bytes);
    file.close();
    PreferenceJournal::Take();
}

void TimeStamp(const QByteArray& bytes) { ExtensionDate::ParseTimeStampTPX(QString::fromUtf8(bytes)); }

// A text file with or without a byte-order mark, read as the program reads
// text files: through a real file, in every way the reader is asked to.
void TextFile(const QByteArray& bytes)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(bytes);
    file.close();
    const auto item = std::make_shared<FolderItem>(path);
    EncodedText raw;
    FolderItemExtension::ReadContentsSmartTPX(item, raw, std::nullopt, false, false, false);
    QString text;
    FolderItemExtension::ReadContentsSmartTPX(item, text, std::nullopt, false, true);
}

// The two replies of the maker's site, read as the clients read them (the
// update feed's parse failures go to the debug log, never to a box).
void UpdateFeed(const QByteArray& bytes) { ReadUpdateFeed(QString::fromUtf8(bytes), false); }
void WebNoticeReplyText(const QByteArray& bytes) { ReadWebNoticeReply(QString::fromUtf8(bytes)); }

// The report server's reply as the report panel reads it: the bytes made
// UTF-8, read with a success status, and the ticket link judged as the View
// button judges it before opening it.
void BugReportReply(const QByteArray& bytes)
{
    const BugReporter::ReportReply reply = BugReporter::ReadReportReply(
        200, UniversalExtension::EnsureUTF8EncodingTPX(bytes));
    BugReporter::IsOpenableTicketLink(reply.TicketLink);
}

// What another process sends the running program, read as it arrives: each
// prefix as a partial message, then the whole; paths read from it are sent
// on unchanged (a name that is not UTF-8 is read with replacement characters,
// which may then no longer fit).
void HandoffRequestBytes(const QByteArray& bytes)
{
    for (qsizetype size = 0; size < bytes.size(); size += 97) ParseHandoffRequest(bytes.left(size));
    const HandoffRequest request = ParseHandoffRequest(bytes);
    if (request.Status != HandoffRequest::Complete) return;
    const QByteArray again = EncodeHandoffRequest(request.Paths);
    if (!again.isEmpty() && ParseHandoffRequest(again).Paths != request.Paths) __builtin_trap();
}

// A page as the HTML view takes one from the maker's site: read from its
// file through the budget, set into a viewer offscreen, laid out and drawn,
// its pictures and style sheets asked for. The page lies in the viewer's
// resource folder beside a picture and a style sheet it may use.
void HtmlPage(const QByteArray& bytes)
{
    static int argc = 1;
    static char name[] = "qm_fuzz";
    static char* argv[] = {name, nullptr};
    if (!RuntimeIsInitialised()) RuntimeInit(argc, argv);
    // Made once and kept to the end of the process, past the run-time.
    static QTemporaryDir* folder = nullptr;
    static HTMLViewer* viewer = nullptr;
    if (!viewer) {
        folder = new QTemporaryDir;
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        picture.save(folder->filePath(QStringLiteral("picture.png")));
        QFile sheet(folder->filePath(QStringLiteral("sheet.css")));
        if (sheet.open(QIODevice::WriteOnly)) sheet.write("p { color: blue; background-image: url(picture.png) }");
        static auto* window = new std::shared_ptr<Window>(Window::New<Window>());
        viewer = (*window)->AddControl<HTMLViewer>();
        viewer->SetResourceFolder(folder->path());
    }
    const QString path = folder->filePath(QStringLiteral("page.html"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(bytes);
    file.close();
    try {
        viewer->LoadURL(QUrl::fromLocalFile(path).toString());
    } catch (const OLEException&) {
        return; // refused: over the budget
    }
    QTextBrowser* browser = viewer->NativeBrowser();
    browser->resize(320, 240);
    browser->document()->documentLayout()->documentSize();
    QImage canvas(320, 240, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    browser->document()->drawContents(&painter, QRectF(0, 0, 320, 240));
    viewer->PlainText();
}

// Adding a parser is one line here; its seeds go into tools/fuzz/corpus/<name>.
const std::vector<Fuzz::Target> kTargets = {
    {"saved_game", SavedGame},
    {"typed_xml", TypedXML},
    {"unstored_settings", UnstoredSettings},
    {"time_stamp", TimeStamp},
    {"text_file", TextFile},
    {"update_feed", UpdateFeed},
    {"web_notice", WebNoticeReplyText},
    {"bug_report_reply", BugReportReply},
    {"handoff_request", HandoffRequestBytes},
    {"html_page", HtmlPage},
};

} // namespace

namespace Fuzz {

const std::vector<Target>& Targets() { return kTargets; }

const Target* FindTarget(const QByteArray& name)
{
    for (const Target& target : kTargets)
        if (name == target.name) return &target;
    return nullptr;
}

} // namespace Fuzz
