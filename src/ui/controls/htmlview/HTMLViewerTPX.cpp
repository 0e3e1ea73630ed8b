#include "ui/controls/htmlview/HTMLViewerTPX.h"

#include "platform/runtime/DebugLog.h"
#include "platform/values/LineEndings.h"
#include "storage/SupportFiles.h"
#include "storage/TempFiles.h"
#include "storage/TextFiles.h"
#include "ui/windows/MsgBox.h"

namespace {

void ShowMessage(const QString& text) { CoreBasicUI::MsgBoxTPX(text, false, true, false, nullptr); }

// Removes a page this view made, by its name only while that still names
// it; where something else stands there, or the removal fails, that is
// logged, not raised.
void RemovePage(const BinaryStreamPtr& page)
{
    if (!page) return;
    try {
        if (page->RemoveOwnName()) return;
    } catch (const IOException&) {
    }
    const HeldFolderPtr folder = page->Folder();
    if (!folder || !folder->IdentityOf(page->Name()).Known()) return;
    System::DebugLog(QStringLiteral("Failed to delete temporary HTML file at: ")
                     + FolderItemExtension::PathTPX(page->File(), false));
}

// The Resources folder beside the program; "" when it has none.
QString ResourcesFolder()
{
    try {
        const FolderItemPtr folder = FolderItemExtension::GetLocalSupportFileTPX(false, QStringList{});
        if (folder && folder->Name() == QString::fromUtf16(FolderItemExtension::kResourcesFolderName))
            return folder->NativePath();
    } catch (const NilObjectException&) {
        // no program file to find it by
    }
    return QString();
}

} // namespace

HTMLViewerTPX::HTMLViewerTPX(Window* owner) : HTMLViewer(owner) { SetResourceFolder(ResourcesFolder()); }

HTMLViewerTPX::~HTMLViewerTPX()
{
    for (auto it = xLoadTempPages.rbegin(); it != xLoadTempPages.rend(); ++it) RemovePage(*it);
    xLoadTempPages.clear();
}

bool HTMLViewerTPX::SavePageTPX(BinaryStream& page, const QString& html)
{
    try {
        FolderItemExtension::WriteTextTPX(page, EncodedText{html.toUtf8(), TextEncoding::UTF8()});
        return true;
    } catch (const IOException& e) {
        ShowMessage(FolderItemExtension::WriteFailureTextTPX(e));
        return false;
    }
}

void HTMLViewerTPX::LoadTemporaryPageTPX(const QString& html)
{
    const QString eol = EndOfLine();
    // Made at once and only for us, through the judged temporary folder's
    // descriptor, and written through its own: whatever stands at its name
    // by then, nothing else is written.
    BinaryStreamPtr page;
    try {
        page = FolderItemExtension::CreateTempFileTPX(QStringLiteral(".html")).Stream;
    } catch (const IOException&) {
    }
    if (!page) {
        ShowMessage(QStringLiteral("Could not load temporary HTML page because a temporary item could not be "
                                   "allocated on the startup disk.")
                    + eol + eol + QStringLiteral("Please ensure you have permission to write to this disk."));
        return;
    }
    const bool saved = SavePageTPX(*page, html);
    try {
        page->Close();
    } catch (const IOException&) {
        // Only written to, and never read through this stream.
    }
    if (!saved) {
        // The write has shown its own message; the page goes again.
        RemovePage(page);
        return;
    }
    // The view reads the page by its name: only while that holds the page written.
    if (!page->StillNamed()) {
        ShowMessage(
            QStringLiteral("Failed to find temporary HTML page after it was written to the disk.") + eol + eol
            + QStringLiteral("The temporary file may have been deleted before it could be read, or you may "
                             "have not had permission to create this file in the computer's temporary folder."));
        return;
    }
    // Remembered before the load, so the file goes with the view whatever the load does.
    xLoadTempPages.push_back(page);
    try {
        LoadURL(page->File()->URLPath());
    } catch (const OLEException& e) {
        ShowMessage(QStringLiteral("HTMLViewer.LoadPage() is unavailable.") + eol + eol
                    + QStringLiteral("An OLE Exception has occured.") + eol + QStringLiteral("Code: ")
                    + QString::number(e.ErrorNumber));
    }
}
