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

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
// A temporary file untouched this long (seconds) is no longer being written.
constexpr qint64 kLeftTempAge = 60;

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
    QString name = kPrefix + RandomPart();
    if (extension.isEmpty()) return name;
    return FileNameWithNewExtension(name, CleanFileName(extension));
}

FolderItemPtr UsableFolder(const FolderItemPtr& folder)
{
    FolderItemPtr target = folder ? folder : SpecialFolder::Temporary();
    if (!target || !target->Exists() || !target->Directory()) return nullptr;
    return target;
}

void Report(const QString& text, bool silent)
{
    if (silent)
        System::DebugLog(text);
    else
        Host().ShowPlainMessage(text);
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
    if (replacing && permissions != 0)
        staging->SetPermissions(permissions);
    else
        staging->SetPermissions(0666 & ~CurrentUmask());
}

void RemoveQuietly(const FolderItemPtr& item)
{
    if (!item || !item->Exists()) return;
    try {
        item->Remove();
    } catch (const IOException&) {
    }
}

// Our name form without extension (saves) or with ".html" (the HTML view's
// pages, which a crash leaves behind; a view has read its page when it shows it).
bool IsLeftTempName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^") + kPrefix
                                            + QStringLiteral("[a-z0-9]{%1}(\\.html)?$").arg(kRandomLength));
    return pattern.match(name).hasMatch();
}

// Removes the one file if it is a left-over: a regular file of this user,
// untouched for kLeftTempAge seconds and not locked by a writer.
void RemoveIfLeft(const QByteArray& path, qint64 now)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && now - st.st_mtime >= kLeftTempAge
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Only the file that was checked, should the name have been taken since.
        struct stat named;
        if (::lstat(path.constData(), &named) == 0 && named.st_ino == st.st_ino && named.st_dev == st.st_dev)
            ::unlink(path.constData());
    }
    ::close(fd);
}

} // namespace

void RemoveLeftTempFiles(const FolderItemPtr& folder)
{
    if (!folder || !folder->Directory()) return;
    const qint64 now = ::time(nullptr);
    const QStringList names =
        QDir(folder->NativePath()).entryList({kPrefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!IsLeftTempName(name)) continue;
        const FolderItemPtr item = folder->Child(name, false);
        if (item) RemoveIfLeft(QFile::encodeName(item->NativePath()), now);
    }
}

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
            FolderItemPtr candidate = target->Child(TempName(extension), true);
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

namespace {

bool PutInPlace(const FolderItemPtr& temp, const FolderItemPtr& dest, bool silent);

} // namespace

bool ApplyTempFile(const FolderItemPtr& temp, const FolderItemPtr& dest, bool silent)
{
    const bool applied = PutInPlace(temp, dest, silent);
    // The temporary file holds the whole document; a failed save must not
    // leave it lying in the temporary folder.
    if (!applied) RemoveQuietly(temp);
    // A killed save leaves its files behind; each save tidies the folders it works in.
    if (temp) RemoveLeftTempFiles(temp->Parent());
    if (dest) RemoveLeftTempFiles(dest->Parent());
    return applied;
}

namespace {

bool PutInPlace(const FolderItemPtr& temp, const FolderItemPtr& dest, bool silent)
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
        Report(QStringLiteral("Failed to delete pre-existing destination file.") + EndOfLine() + EndOfLine()
                   + ErrorText(e) + EndOfLine() + EndOfLine() + PathTPX(dest, false),
               silent);
    };
    auto reportCopyFailure = [&](const IOException& e) {
        Report(QStringLiteral("Failed to copy temporary file to destination file.") + EndOfLine() + EndOfLine()
                   + ErrorText(e) + QStringLiteral("; ") + e.Message + EndOfLine() + EndOfLine()
                   + QStringLiteral("From: ") + PathTPX(temp, false) + EndOfLine() + QStringLiteral("To: ")
                   + PathTPX(dest, false),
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
    // The new file takes the old one's place by a rename, which the folder
    // allows; the old file must allow the write as well, or a read-only file,
    // or one of another user's, would be replaced (and change hands).
    if (replacing && !dest->IsWriteable()) {
        reportReplaceFailure(
            IOException(QStringLiteral("The file may not be written"), IOErrors::AccessDeniedByPermissions));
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
        if (replacing)
            reportReplaceFailure(e);
        else
            reportCopyFailure(e);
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

} // namespace

} // namespace FolderItemExtension
