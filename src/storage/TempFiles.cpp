#include "storage/TempFiles.h"

#include "core/GlobalMethods.h"
#include "platform/files/IOErrors.h"
#include "platform/files/SpecialFolder.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Host.h"
#include "platform/values/LineEndings.h"
#include "storage/FileErrorTexts.h"
#include "storage/FileNames.h"
#include "storage/SupportFiles.h"

#include <QRandomGenerator>

#include <cerrno>
#include <sys/stat.h>

namespace FolderItemExtension {

namespace {

const QString kPrefix = QStringLiteral("TPXTemp-");
constexpr int kRandomLength = 20;
constexpr char16_t kAlphabet[] = u"abcdefghijklmnopqrstuvwxyz0123456789";
constexpr qint64 kAlphabetSize = 36;
// Names taken by others are drawn again; this many in a row means the folder
// is not ours to use.
constexpr int kMaxAttempts = 1000;
constexpr qint64 kCopyChunk = 1 << 20;

QString RandomPart()
{
    QString part;
    part.reserve(kRandomLength);
    const auto& shared = GlobalMethods::MasterRandom;
    for (int i = 0; i < kRandomLength; ++i) {
        // Before start-up made the shared generator, the system's own secure source serves.
        const qint64 index = shared ? shared->InRange(0, kAlphabetSize - 1)
                                    : qint64(QRandomGenerator::system()->bounded(quint32(kAlphabetSize)));
        part += QChar(kAlphabet[index]);
    }
    return part;
}

QString TempName(const QString& extension)
{
    const QString name = kPrefix + RandomPart();
    if (extension.isEmpty()) return name;
    return FileNameWithNewExtension(name, CleanFileName(extension));
}

FolderItemPtr UsableFolder(const FolderItemPtr& folder)
{
    const FolderItemPtr target = folder ? folder : SpecialFolder::Temporary();
    if (!target || !target->Exists() || !target->Directory()) return nullptr;
    return target;
}

void Report(const QString& text, bool silent)
{
    if (silent) System::DebugLog(text);
    else Host().ShowPlainMessage(text);
}

QString ErrorText(const IOException& e) { return RetrieveFolderItemErrMsg(e.ErrorNumber, false); }

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Copies temp's bytes into the open stream and makes them durable.
void CopyContent(const FolderItemPtr& temp, const BinaryStreamPtr& out)
{
    const BinaryStreamPtr in = BinaryStream::Open(temp);
    while (!in->EndOfFile()) out->Write(in->Read(kCopyChunk));
    in->Close();
}

// The new file gets the old one's owner, group and permissions (a refused
// change of owner or group is no failure: only the superuser may give files
// away); without an old file, the mode a newly created file would have.
void CarryAttributes(const FolderItemPtr& staging, bool replacing, qint64 permissions, const QString& group,
                     const QString& owner)
{
    if (replacing && !group.isEmpty()) {
        try {
            staging->SetGroup(group);
        } catch (const IOException&) {
        }
    }
    if (replacing && !owner.isEmpty()) {
        try {
            staging->SetOwner(owner);
        } catch (const IOException&) {
        }
    }
    // Last, since a change of owner clears the set-id bits.
    if (replacing && permissions != 0) staging->SetPermissions(permissions);
    else staging->SetPermissions(0666 & ~CurrentUmask());
}

void RemoveQuietly(const FolderItemPtr& item)
{
    if (!item || !item->Exists()) return;
    try {
        item->Remove();
    } catch (const IOException&) {
    }
}

} // namespace

QString CleanFileName(const QString& name)
{
    QString clean = name;
    for (const QChar c : QStringView(u":/\\*<>|?\"")) clean.replace(c, u'_');
    return clean;
}

CreatedTempFile CreateTempFileTPX(const QString& extension, const FolderItemPtr& folder)
{
    const FolderItemPtr target = UsableFolder(folder);
    if (!target) return {};
    for (int attempt = 1;; ++attempt) {
        const FolderItemPtr candidate = target->Child(TempName(extension), true);
        if (!candidate) IOErrors::ThrowErrno(EINVAL);
        try {
            return {candidate, BinaryStream::CreateExclusive(candidate)};
        } catch (const IOException& e) {
            if (e.ErrorNumber != IOErrors::ErrorNumberFromErrno(EEXIST) || attempt >= kMaxAttempts) throw;
        }
    }
}

FolderItemPtr GetTempFolderItemTPX(bool createNow, const QString& extension, const FolderItemPtr& folder)
{
    if (!createNow) {
        const FolderItemPtr target = UsableFolder(folder);
        if (!target) return nullptr;
        for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
            const FolderItemPtr candidate = target->Child(TempName(extension), true);
            if (candidate && !candidate->Exists()) return candidate;
        }
        return nullptr;
    }
    CreatedTempFile created;
    try {
        created = CreateTempFileTPX(extension, folder);
        if (created.Stream) created.Stream->Close();
        return created.File;
    } catch (...) {
        // Whatever went wrong, the caller only learns that there is no file.
        created.Stream.reset();
        RemoveQuietly(created.File);
        return nullptr;
    }
}

bool ApplyTempFile(const FolderItemPtr& temp, const FolderItemPtr& dest, bool silent)
{
    if (!dest) {
        Report(QStringLiteral("The destination location could not be found."), silent);
        return false;
    }
    if (!temp) {
        Report(QStringLiteral("The source file could not be found."), silent);
        return false;
    }

    auto reportReplaceFailure = [&](const IOException& e) {
        Report(QStringLiteral("Failed to delete pre-existing destination file.") + EndOfLine() + EndOfLine() + ErrorText(e)
                   + EndOfLine() + EndOfLine() + PathTPX(dest, false),
               silent);
    };
    auto reportCopyFailure = [&](const IOException& e) {
        Report(QStringLiteral("Failed to copy temporary file to destination file.") + EndOfLine() + EndOfLine()
                   + ErrorText(e) + QStringLiteral("; ") + e.Message + EndOfLine() + EndOfLine() + QStringLiteral("From: ")
                   + PathTPX(temp, false) + EndOfLine() + QStringLiteral("To: ") + PathTPX(dest, false),
               silent);
    };

    const bool replacing = dest->Exists();
    const qint64 permissions = replacing ? dest->Permissions() : 0;
    const QString group = replacing ? dest->Group() : QString();
    const QString owner = replacing ? dest->Owner() : QString();
    if (replacing && dest->Directory() && !dest->IsAlias()) {
        reportReplaceFailure(IOErrors::FromErrno(EISDIR));
        return false;
    }

    // The new content is finished beside the destination, on its volume, so
    // that one rename puts it in place.
    CreatedTempFile staging;
    try {
        const FolderItemPtr folder = dest->Parent();
        staging = CreateTempFileTPX(QString(), folder);
        if (!staging.File)
            throw IOException(QStringLiteral("The destination folder does not exist"), IOErrors::DestDoesNotExist);
        CopyContent(temp, staging.Stream);
        CarryAttributes(staging.File, replacing, permissions, group, owner);
        staging.Stream->Flush();
        staging.Stream->Close();
    } catch (const IOException& e) {
        staging.Stream.reset();
        RemoveQuietly(staging.File);
        reportCopyFailure(e);
        return false;
    }

    try {
        staging.File->MoveOver(dest);
    } catch (const IOException& e) {
        RemoveQuietly(staging.File);
        if (replacing) reportReplaceFailure(e);
        else reportCopyFailure(e);
        return false;
    }
    if (const FolderItemPtr folder = dest->Parent()) folder->SyncFolder();

    try {
        temp->Remove();
    } catch (const IOException& e) {
        Report(QStringLiteral("Failed to delete temp file: ") + QString::number(e.ErrorNumber) + u'('
                   + PathTPX(temp, false) + u')',
               silent);
        return false;
    }
    return true;
}

} // namespace FolderItemExtension
