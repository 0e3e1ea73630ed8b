/*
 * Keeps a reference to one file as several descriptions and finds the file again from them. Create
 * fills the descriptions from the XML that GetXML wrote, or, for text that does not parse as XML,
 * from that text taken as every kind of path. GetFile returns the remembered file while it exists;
 * otherwise it tries the relative data, then the URL, shell and native paths until one names an
 * existing file. Each lookup ends in UpdateFromFile, which remembers the file and recomputes every
 * description from it, so GetXML writes what was last found. The display-name, icon, existence and
 * kind queries all go through GetFile.
 */
#include "storage/SmartFolderItem.h"

#include "core/GlobalMethods.h"
#include "core/XMLData.h"
#include "core/XMLExtension.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"
#include "platform/values/URLCoding.h"
#include "platform/xml/XmlDocument.h"
#include "storage/SupportFiles.h"

#include <QMimeDatabase>

namespace {

void DebugLine(const QString& line)
{
    // Trace lines for each lookup step are written only while debugging is enabled.
    if (GlobalMethods::DebuggingEnabledTPX()) System::DebugLog(line);
}

} // namespace

SmartFolderItemTPX::~SmartFolderItemTPX() { StopAccessing(); }

SmartFolderItemTPXPtr SmartFolderItemTPX::Create(const QString& xml)
{
    if (xml.isEmpty()) return nullptr;
    SmartFolderItemTPXPtr reference(new SmartFolderItemTPX);
    const XMLDataPtr data = XMLData::CreateFromString(xml, false);
    // Text that is not XML is taken as a bare path and tried as every kind of description at once.
    const bool plainPath = !data->Exists();
    if (plainPath) {
        reference->LocateRelativeData = xml.toUtf8();
        reference->LocateURLPath = xml;
        reference->LocateShellPath = xml;
        reference->LocatePath = xml;
    } else {
        reference->LocateRelativeData = data->GetURLDecodedBytes(QStringLiteral("rel_data"), QByteArray());
        reference->LocateURLPath = data->GetURLDecodedString(QStringLiteral("url_path"), QString(), false);
        reference->LocateShellPath = data->GetURLDecodedString(QStringLiteral("shell_path"), QString(), false);
        reference->BackupFileName = data->GetURLDecodedString(QStringLiteral("backup_file_name"), QString(), false);
        reference->LocatePath = data->GetURLDecodedString(QStringLiteral("path"), QString(), false);
        reference->LocateMacBookmarkData = data->GetURLDecodedBytes(QStringLiteral("mac_bookmark_data"), QByteArray());
    }
    // GetFile both searches and, through UpdateFromFile, remembers the file it returns, because
    // LastFile is still empty here.
    const FolderItemPtr candidate = reference->GetFile();
    // The text was placed in every field only so that it could be tried; it is not kept as a
    // description.
    if (plainPath) {
        reference->LocateRelativeData.clear();
        reference->LocateURLPath.clear();
        reference->LocateShellPath.clear();
        reference->LocatePath.clear();
        reference->LocateMacBookmarkData.clear();
    }
    reference->UpdateFromFile(candidate);
    return reference;
}

SmartFolderItemTPXPtr SmartFolderItemTPX::Create(const FolderItemPtr& file)
{
    if (!file) return nullptr;
    SmartFolderItemTPXPtr reference(new SmartFolderItemTPX);
    // LastFile is still empty here, so even a file that does not exist is taken.
    reference->UpdateFromFile(file);
    return reference;
}

void SmartFolderItemTPX::UpdateFromFile(const FolderItemPtr& file)
{
    if (!file) return;
    // A missing file is taken only while none has been taken; a remembered file is never traded
    // for one that does not exist.
    if (!file->Exists() && LastFile) return;
    if (AccessingBookmark) StopAccessing();
    LastFile = file;
    StartAccessing();
    // The save info is made relative to the program file, the same base that GetFile passes to
    // FromSaveInfo.
    LocateRelativeData = file->GetSaveInfo(ExecutableFile(), 1).toUtf8();
    LocateShellPath = file->ShellPath();
    LocateURLPath = file->URLPath();
    LocatePath = FolderItemExtension::PathTPX(file, false);
    BackupFileName = file->Name();
}

FolderItemPtr SmartFolderItemTPX::GetFile()
{
    // The remembered file wins while it exists; the stored descriptions are used only once it is
    // gone.
    if (LastFile && LastFile->Exists()) return LastFile;

    FolderItemPtr candidate;
    // The lambda captures candidate by reference, so each test sees the latest try; later tries
    // are skipped once an existing file is found.
    auto stillLooking = [&] { return !candidate || !candidate->Exists(); };
    if (stillLooking() && !LocateRelativeData.isEmpty()) {
        DebugLine(QStringLiteral("Restoring file from relative data"));
        candidate = FolderItem::FromSaveInfo(QString::fromUtf8(LocateRelativeData), ExecutableFile());
    }
    const struct {
        const QString& text;
        FolderItem::PathMode mode;
        const char* line;
    } paths[] = {
        {LocateURLPath, FolderItem::PathMode::URL, "Restoring file from URL path"},
        {LocateShellPath, FolderItem::PathMode::Shell, "Restoring file from shell path"},
        {LocatePath, FolderItem::PathMode::Native, "Restoring file from native path"},
    };
    for (const auto& path : paths) {
        // Empty texts and texts containing a NUL character are not tried. A path with an
        // unsupported format leaves candidate as the earlier try left it.
        if (!stillLooking() || path.text.isEmpty() || path.text.contains(QChar(0))) continue;
        DebugLine(QString::fromLatin1(path.line));
        try {
            candidate = FolderItem::FromPath(path.text, path.mode);
        } catch (const UnsupportedFormatException&) {
        }
    }
    // Refreshes every description from what was found. When that does not exist and a file is
    // remembered, nothing changes.
    UpdateFromFile(candidate);
    // The candidate is returned even when it does not exist, so callers check Exists themselves.
    return candidate;
}

QString SmartFolderItemTPX::GetXML()
{
    // The search comes first, so the XML describes the file as it is found now, not as it was
    // loaded.
    UpdateFromFile(GetFile());
    const XmlDocumentPtr doc = XmlDocument::Create();
    const XmlElementPtr root = doc->AppendElement(QStringLiteral("root"));
    // The two byte fields are encoded byte for byte.
    XMLExtension::SetString(root, QStringLiteral("rel_data"), EncodingToURLMBS(LocateRelativeData), false);
    XMLExtension::SetString(root, QStringLiteral("url_path"), LocateURLPath, true);
    XMLExtension::SetString(root, QStringLiteral("shell_path"), LocateShellPath, true);
    XMLExtension::SetString(root, QStringLiteral("path"), LocatePath, true);
    XMLExtension::SetString(root, QStringLiteral("backup_file_name"), BackupFileName, true);
    XMLExtension::SetString(root, QStringLiteral("mac_bookmark_data"), EncodingToURLMBS(LocateMacBookmarkData), false);
    return doc->ToString();
}

QString SmartFolderItemTPX::GetFileDisplayName()
{
    // A returned file that does not exist still supplies its display name; BackupFileName is used
    // only when GetFile returns nullptr.
    if (const FolderItemPtr file = GetFile()) return file->DisplayName();
    return BackupFileName.isEmpty() ? QStringLiteral("unknown") : BackupFileName;
}

QImage SmartFolderItemTPX::GetFileIcon(qint64 size, const QImage& fallback)
{
    const FolderItemPtr file = GetFile();
    if (!file || !file->Exists()) return fallback;
    const QImage icon = FolderItemExtension::IconTPX(file, size);
    // A file with no system icon also gets the fallback.
    return icon.isNull() ? fallback : icon;
}

bool SmartFolderItemTPX::GetFileExists()
{
    const FolderItemPtr file = GetFile();
    return file && file->Exists();
}

QString SmartFolderItemTPX::GetFileKind()
{
    const FolderItemPtr file = GetFile();
    if (!file) return QStringLiteral("unknown");
    // QMimeDatabase falls back to matching the name, so a missing file still gets a kind from its
    // extension.
    return QMimeDatabase().mimeTypeForFile(file->NativePath()).comment();
}

SmartFolderItemTPXPtr SmartFolderItemTPX::DuplicateMe() const
{
    SmartFolderItemTPXPtr copy(new SmartFolderItemTPX);
    copy->LocateRelativeData = LocateRelativeData;
    copy->LocateMacBookmarkData = LocateMacBookmarkData;
    copy->LocateShellPath = LocateShellPath;
    copy->LocateURLPath = LocateURLPath;
    copy->LocatePath = LocatePath;
    copy->BackupFileName = BackupFileName;
    // AccessingBookmark is not copied, so the duplicate starts without access of its own.
    copy->LastFile = LastFile;
    return copy;
}
