#include "storage/TempFiles.h"

#include "core/GlobalMethods.h"
#include "platform/files/IOErrors.h"
#include "platform/files/LocalNames.h"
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
    in->CopyRestTo(*out);
    in->Close();
}

// What the replaced file had, for the new one to keep.
struct Attributes {
    bool Replacing = false;
    qint64 Permissions = 0;
    QString Group, Owner;
};

// The new file gets the old one's group and owner. Only the superuser may
// give files away, so where they cannot be kept the old file must stay,
// rather than change hands: false then. Other failures raise.
bool KeepsOwnership(const FolderItemPtr& staging, const Attributes& old)
{
    if (!old.Replacing) return true;
    try {
        // The group first: once the file is given away, its group is no longer ours to set.
        if (!old.Group.isEmpty() && staging->Group() != old.Group) staging->SetGroup(old.Group);
        if (!old.Owner.isEmpty() && staging->Owner() != old.Owner) staging->SetOwner(old.Owner);
    } catch (const IOException& e) {
        if (e.ErrorNumber == IOErrors::AccessDenied) return false;
        throw;
    }
    return true;
}

// The old file's permissions, or without an old file the mode a newly
// created file would have. After the owner, since a change of owner clears
// the set-id bits.
void CarryPermissions(const FolderItemPtr& staging, const Attributes& old)
{
    if (old.Replacing && old.Permissions != 0)
        staging->SetPermissions(old.Permissions);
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
        if (item) RemoveIfLeft(LocalNames::ToBytes(item->NativePath()), now);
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

CreatedTempFile CreateTempFileForSave(const FolderItemPtr& dest)
{
    if (const FolderItemPtr folder = dest ? dest->Parent() : nullptr) {
        try {
            if (CreatedTempFile beside = CreateTempFileTPX(QString(), folder); beside.File) return beside;
        } catch (const IOException&) {
        }
    }
    return CreateTempFileTPX();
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

// False with failure set to what the player is told.
bool PutInPlace(const FolderItemPtr& temp, const FolderItemPtr& dest, FolderItemPtr& target, QString& failure);

} // namespace

bool ApplyTempFile(const FolderItemPtr& temp, const FolderItemPtr& dest, bool silent)
{
    FolderItemPtr target;
    QString failure;
    const bool applied = PutInPlace(temp, dest, target, failure);
    // The temporary file holds the whole document; a failed save must not
    // leave it lying beside the destination, nor while the player reads why.
    if (!applied) RemoveQuietly(temp);
    // A killed save leaves its files behind; each save tidies the folders it works in.
    if (temp) RemoveLeftTempFiles(temp->Parent());
    if (const FolderItemPtr written = target ? target : dest) RemoveLeftTempFiles(written->Parent());
    if (!failure.isEmpty()) Report(failure, silent);
    return applied;
}

namespace {

// Puts temp in the place of dest, or of the file that dest links to: target
// is set to the file replaced once it is known.
bool PutInPlace(const FolderItemPtr& temp, const FolderItemPtr& dest, FolderItemPtr& target, QString& failure)
{
    const auto Fail = [&failure](const QString& text) { failure = text; };
    if (!dest) {
        Fail(QStringLiteral("The destination location could not be found."));
        return false;
    }
    if (!temp) {
        Fail(QStringLiteral("The source file could not be found."));
        return false;
    }

    // Messages name the file that is written, the one a link leads to.
    FolderItemPtr shown = dest;
    auto reportReplaceFailure = [&](const IOException& e) {
        Fail(QStringLiteral("Failed to delete pre-existing destination file.") + EndOfLine() + EndOfLine()
             + ErrorText(e) + EndOfLine() + EndOfLine() + PathTPX(shown, false));
    };
    auto reportCopyFailure = [&](const IOException& e) {
        Fail(QStringLiteral("Failed to copy temporary file to destination file.") + EndOfLine() + EndOfLine()
             + ErrorText(e) + QStringLiteral("; ") + e.Message + EndOfLine() + EndOfLine() + QStringLiteral("From: ")
             + PathTPX(temp, false) + EndOfLine() + QStringLiteral("To: ") + PathTPX(shown, false));
    };
    auto refuseWrite = [&](const QString& why) {
        reportReplaceFailure(IOException(why, IOErrors::AccessDeniedByPermissions));
        return false;
    };

    // A file reached through a link is written where the link leads, and
    // the link stays: renaming over the link would put a plain file in its
    // place and leave the real file with the old content.
    try {
        target = dest->FinalTarget();
    } catch (const IOException& e) {
        reportCopyFailure(e);
        return false;
    }
    shown = target;

    Attributes old;
    old.Replacing = target->Exists();
    if (old.Replacing) {
        old.Permissions = target->Permissions();
        old.Group = target->Group();
        old.Owner = target->Owner();
    }
    if (old.Replacing && target->Directory()) {
        reportReplaceFailure(IOErrors::FromErrno(EISDIR));
        return false;
    }
    // A device, a pipe or a socket stays what it is, for root too: whatever
    // uses it would lose it, and its mode is no file's.
    if (old.Replacing && !target->IsRegularFile()) {
        reportCopyFailure(
            IOException(QStringLiteral("Only a file is replaced, and this is a device, a pipe or a socket"),
                        IOErrors::ErrorNumberFromErrno(EACCES)));
        return false;
    }
    // The new file takes the old one's place by a rename, which the folder
    // allows; the old file must allow the write as well, or a read-only file
    // would be replaced.
    if (old.Replacing && !target->IsWriteable()) return refuseWrite(QStringLiteral("The file may not be written"));

    // The new content is finished beside the file it replaces, on its
    // volume, so that one rename puts it in place.
    CreatedTempFile staging;
    bool ownershipKept = true;
    try {
        staging = CreateTempFileTPX(QString(), target->Parent());
        if (!staging.File)
            throw IOException(QStringLiteral("The destination folder does not exist"), IOErrors::DestDoesNotExist);
        ownershipKept = KeepsOwnership(staging.File, old);
        if (ownershipKept) {
            CopyContent(temp, staging.Stream);
            CarryPermissions(staging.File, old);
            staging.Stream->Flush();
            staging.Stream->Close();
        }
    } catch (const IOException& e) {
        staging.Stream.reset();
        RemoveQuietly(staging.File);
        reportCopyFailure(e);
        return false;
    }
    if (!ownershipKept) {
        staging.Stream.reset();
        RemoveQuietly(staging.File);
        // Another user's file that this user may write: replacing it would give it to this user.
        return refuseWrite(QStringLiteral("The file's owner could not be kept"));
    }

    try {
        staging.File->MoveOver(target);
    } catch (const IOException& e) {
        RemoveQuietly(staging.File);
        if (old.Replacing)
            reportReplaceFailure(e);
        else
            reportCopyFailure(e);
        return false;
    }
    if (const FolderItemPtr folder = target->Parent()) folder->SyncFolder();

    try {
        temp->Remove();
    } catch (const IOException& e) {
        Fail(QStringLiteral("Failed to delete temp file: ") + QString::number(e.ErrorNumber) + u'('
             + PathTPX(temp, false) + u')');
        return false;
    }
    return true;
}

} // namespace

} // namespace FolderItemExtension
