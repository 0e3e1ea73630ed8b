#include "ui/controls/htmlview/HTMLViewerTPX.h"

#include "platform/runtime/DebugLog.h"
#include "platform/values/LineEndings.h"
#include "storage/SupportFiles.h"
#include "storage/TempFiles.h"
#include "storage/TextFiles.h"
#include "ui/windows/MsgBox.h"

namespace {

void ShowMessage(const QString& text) { CoreBasicUI::MsgBoxTPX(text, false, true, false, nullptr); }

// Removes a page file that still exists; a failure is logged, not raised.
void RemovePage(const FolderItemPtr& page)
{
    if (!page || !page->Exists()) return;
    try {
        page->Remove();
    } catch (const IOException&) {
        System::DebugLog(QStringLiteral("Failed to delete temporary HTML file at: ")
                         + FolderItemExtension::PathTPX(page, false));
    }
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

bool HTMLViewerTPX::SavePageTPX(const FolderItemPtr& file, const QString& html)
{
    return FolderItemExtension::SaveInfoToFileTPX(file, html, true);
}

void HTMLViewerTPX::LoadTemporaryPageTPX(const QString& html)
{
    const QString eol = EndOfLine();
    // Made at once and only for us, so no one else can put a file of that
    // name in the shared temporary folder before the page is written.
    const FolderItemPtr page = FolderItemExtension::GetTempFolderItemTPX(true, QStringLiteral(".html"), nullptr);
    if (!page) {
        ShowMessage(QStringLiteral("Could not load temporary HTML page because a temporary item could not be "
                                   "allocated on the startup disk.")
                    + eol + eol + QStringLiteral("Please ensure you have permission to write to this disk."));
        return;
    }
    if (!SavePageTPX(page, html)) {
        // The write has shown its own message; the empty page goes again.
        RemovePage(page);
        return;
    }
    if (!page->Exists()) {
        ShowMessage(
            QStringLiteral("Failed to find temporary HTML page after it was written to the disk.") + eol + eol
            + QStringLiteral("The temporary file may have been deleted before it could be read, or you may "
                             "have not had permission to create this file in the computer's temporary folder."));
        return;
    }
    // Remembered before the load, so the file goes with the view whatever the load does.
    xLoadTempPages.push_back(page);
    try {
        LoadURL(page->URLPath());
    } catch (const OLEException& e) {
        ShowMessage(QStringLiteral("HTMLViewer.LoadPage() is unavailable.") + eol + eol
                    + QStringLiteral("An OLE Exception has occured.") + eol + QStringLiteral("Code: ")
                    + QString::number(e.ErrorNumber));
    }
}
