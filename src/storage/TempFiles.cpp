#include "storage/TempFiles.h"

#include "core/GlobalMethods.h"
#include "platform/files/AccessLists.h"
#include "platform/files/CreationMask.h"
#include "platform/files/IOErrors.h"
#include "platform/files/LinkWalk.h"
#include "platform/files/TemporaryFolder.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Host.h"
#include "platform/values/LineEndings.h"
#include "storage/FileErrorTexts.h"
#include "storage/FileNames.h"
#include "storage/LeftTempFiles.h"
#include "storage/SupportFiles.h"

#include <QRandomGenerator>

#include <cerrno>

namespace FolderItemExtension {

namespace {

constexpr char16_t kAlphabet[] = u"abcdefghijklmnopqrstuvwxyz0123456789";
constexpr qint64 kAlphabetSize = 36;
// Names taken by others are drawn again; this many in a row means the folder
// is not ours to use.
constexpr int kMaxAttempts = 1000;

QString RandomPart()
{
    QString part;
    part.reserve(kTempRandomLength);
    const auto& shared = GlobalMethods::MasterRandom;
    for (int i = 0; i < kTempRandomLength; ++i) {
        // Before start-up made the shared generator, the system's own secure source serves.
        const qint64 index = shared ? shared->InRange(0, kAlphabetSize - 1)
                                    : qint64(QRandomGenerator::system()->bounded(quint32(kAlphabetSize)));
        part += QChar(kAlphabet[index]);
    }
    return part;
}

QString TempName(const QString& extension)
{
    QString name = QLatin1String(kTempPrefix) + RandomPart();
    if (extension.isEmpty()) return name;
    return FileNameWithNewExtension(name, CleanFileName(extension));
}

// The folder a temporary file goes to, held: the caller's, or the
// temporary folder as judged at this moment. nullptr where it is unusable.
HeldFolderPtr UsableFolder(const FolderItemPtr& folder)
{
    if (!folder) return TemporaryFolder::Hold();
    if (!folder->Exists() || !folder->Directory()) return nullptr;
    return HeldFolder::Open(folder->NativePath());
}

void Report(const QString& text, bool silent)
{
    if (silent)
        System::DebugLog(text);
    else
        Host().ShowPlainMessage(text);
}

QString ErrorText(const IOException& e) { return RetrieveFolderItemErrMsg(e.ErrorNumber, false); }

// What the new file gets: where it replaces a file, that file's owner and
// group; and its access, list and mode.
struct Attributes {
    bool Replacing = false;
    uid_t Owner = 0;
    gid_t Group = 0;
    AccessLists::Access Access;
};

// Where a list cannot be read, the owner's bits of the mode alone, and no
// list: a mode's group bits stand for a list's mask, so the mode carried
// without its list could let the group in where the list kept it out.
AccessLists::Access OwnersOnly(mode_t mode) { return {{}, mode & 0700}; }

// What open() with 0666 would give a file made in the folder; the owner's
// bits alone where the list the folder hands down cannot be read.
AccessLists::Access BrandNew(const HeldFolder& folder)
{
    const mode_t umask = CreationMask::Current();
    AccessLists::AccessList handedDown;
    try {
        handedDown = folder.DefaultAccessList();
    } catch (const IOException&) {
        return OwnersOnly(0666 & ~umask);
    }
    return AccessLists::Created(handedDown, 0666, umask);
}

// Access comes only from the file replaced, looked at once: its permission
// bits (never set-user-ID or set-group-ID: a saved file is no program) and
// its own list, never one the folder hands down; the owner's bits alone
// where its list could not be read. A file of more than one name may be a
// file of the player's from elsewhere that another user linked here: the
// new file then gets no more than a brand-new one, and no list. Without a
// file replaced, what a brand-new file gets.
Attributes AttributesFrom(const NameLook& look, const HeldFolder& folder)
{
    if (!look.Exists) return {.Access = BrandNew(folder)};
    Attributes old{true, look.Owner, look.Group, {look.AccessList, look.Permissions & 0777}};
    if (!look.AccessListKnown) old.Access = OwnersOnly(look.Permissions);
    if (look.Names > 1) old.Access = {{}, old.Access.Mode & AccessLists::PlainBits(BrandNew(folder))};
    return old;
}

// The new file gets the old one's group and owner. Only the superuser may
// give files away, so where they cannot be kept the old file must stay,
// rather than change hands: false then. Other failures raise.
bool KeepsOwnership(BinaryStream& staging, const Attributes& old)
{
    if (!old.Replacing) return true;
    try {
        // The group first: once the file is given away, its group is no longer ours to set.
        if (staging.GroupId() != old.Group) staging.SetGroupId(old.Group);
        if (staging.OwnerId() != old.Owner) staging.SetOwnerId(old.Owner);
    } catch (const IOException& e) {
        if (e.ErrorNumber == IOErrors::AccessDenied) return false;
        throw;
    }
    return true;
}

// Removes a file this save made, by its name only while that still names it.
void RemoveQuietly(const BinaryStreamPtr& made)
{
    if (!made) return;
    try {
        made->RemoveOwnName();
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

namespace {

CreatedTempFile CreateTempFileIn(const HeldFolderPtr& folder, const QString& extension)
{
    for (int attempt = 1;; ++attempt) {
        try {
            const BinaryStreamPtr made = BinaryStream::CreateExclusiveIn(folder, TempName(extension));
            CreatedTempFile created;
            created.File = made->File();
            created.Stream = made;
            return created;
        } catch (const IOException& e) {
            if (e.ErrorNumber != IOErrors::ErrorNumberFromErrno(EEXIST) || attempt >= kMaxAttempts) throw;
        }
    }
}

} // namespace

CreatedTempFile CreateTempFileTPX(const QString& extension, const FolderItemPtr& folder)
{
    const HeldFolderPtr target = UsableFolder(folder);
    if (!target) return {};
    return CreateTempFileIn(target, extension);
}

CreatedTempFile CreateTempFileForSave(const FolderItemPtr& dest)
{
    // Only in a folder the walk to dest has judged, and in that very folder:
    // a save the walk refuses writes nothing where the refused link leads.
    if (dest) {
        try {
            const LinkWalk::Reached reached = LinkWalk::Walk(dest->NativePath());
            if (reached.Folder && !reached.Name.isEmpty()) {
                CreatedTempFile made = CreateTempFileIn(reached.Folder, QString());
                made.WalkedPath = dest->NativePath();
                made.Walked = reached;
                return made;
            }
        } catch (const IOException&) {
        }
    }
    return CreateTempFileTPX();
}

FolderItemPtr GetTempFolderItemTPX(bool createNow, const QString& extension, const FolderItemPtr& folder)
{
    if (!createNow) {
        HeldFolderPtr target;
        try {
            target = UsableFolder(folder);
        } catch (const IOException&) {
        }
        if (!target) return nullptr;
        for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
            FolderItemPtr candidate = target->Item(TempName(extension));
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
        RemoveQuietly(created.Stream);
        return nullptr;
    }
}

namespace {

// False with failure set to what the player is told; worked, the folder the
// walk reached, once it reached one.
bool PutInPlace(CreatedTempFile& temp, const FolderItemPtr& dest, HeldFolderPtr& worked, QString& failure);

} // namespace

bool ApplyTempFile(CreatedTempFile temp, const FolderItemPtr& dest, bool silent)
{
    HeldFolderPtr worked;
    QString failure;
    const bool applied = PutInPlace(temp, dest, worked, failure);
    // The temporary file holds the whole document; a failed save must not
    // leave it lying beside the destination, nor while the player reads why.
    if (!applied) RemoveQuietly(temp.Stream);
    if (temp.Stream) {
        try {
            temp.Stream->Close();
        } catch (const IOException&) {
            // Only read from here on; its content is in place or the save failed already.
        }
    }
    // A killed save leaves its files behind; each save has the folders it
    // worked in tidied, and never waits for that. Only those folders, as
    // they were reached: never a folder the walk refused to lead to.
    if (temp.Stream && temp.Stream->Folder() != worked) TidyLeftTempFilesLater(temp.Stream->Folder());
    TidyLeftTempFilesLater(worked);
    if (!failure.isEmpty()) Report(failure, silent);
    return applied;
}

bool ApplyTempFile(const FolderItemPtr& temp, const FolderItemPtr& dest, bool silent)
{
    // Opened first, so that a save refused for any reason still removes it.
    CreatedTempFile opened;
    opened.File = temp;
    try {
        if (temp) opened.Stream = BinaryStream::OpenSoleName(temp);
    } catch (const IOException&) {
        // Reported where the content is read.
    }
    return ApplyTempFile(std::move(opened), dest, silent);
}

namespace {

// Why a folder on the way could not be reached, as the save tells it.
IOException UnreachableFolder(int err)
{
    if (err == ENOENT || err == ENOTDIR)
        return IOException(QStringLiteral("The destination folder does not exist"), IOErrors::DestDoesNotExist);
    return IOErrors::FromErrno(err);
}

// Puts temp in the place of dest, or of the file that dest links to. From
// the walk on, everything happens in the folder the walk reached, held by
// descriptor: whatever another user does to the names on the way meanwhile,
// the save neither writes elsewhere nor takes its mode from anything but the
// file it replaces. temp's stream is opened here when the caller has none.
bool PutInPlace(CreatedTempFile& temp, const FolderItemPtr& dest, HeldFolderPtr& worked, QString& failure)
{
    const auto Fail = [&failure](const QString& text) { failure = text; };
    if (!dest) {
        Fail(QStringLiteral("The destination location could not be found."));
        return false;
    }
    if (!temp.File) {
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
             + PathTPX(temp.File, false) + EndOfLine() + QStringLiteral("To: ") + PathTPX(shown, false));
    };
    auto refuseWrite = [&](const QString& why) {
        reportReplaceFailure(IOException(why, IOErrors::AccessDeniedByPermissions));
        return false;
    };
    const auto reportSwapped = [&] {
        reportCopyFailure(
            IOException(QStringLiteral("Another process put something else in the place of the file being saved"),
                        IOErrors::AccessDenied));
        return false;
    };

    // A file made where the walk to dest led is finished there as it is.
    const bool madeThere = temp.Stream && temp.Walked.Folder && temp.Stream->Folder() == temp.Walked.Folder
                           && temp.WalkedPath == dest->NativePath();

    // A finished file handed over by name is read only where it is a file of
    // one name: a link in its place would have the save read what it names.
    if (!temp.Stream) {
        try {
            temp.Stream = BinaryStream::OpenSoleName(temp.File);
        } catch (const IOException& e) {
            reportCopyFailure(e);
            return false;
        }
    }

    // A file reached through a link is written where the link leads, and
    // the link stays: renaming over the link would put a plain file in its
    // place and leave the real file with the old content.
    LinkWalk::Reached reached = temp.Walked;
    try {
        if (!madeThere) reached = LinkWalk::Walk(dest->NativePath());
    } catch (const IOException& e) {
        reportCopyFailure(e);
        return false;
    }
    shown = std::make_shared<FolderItem>(reached.Path);
    if (!reached.Folder) {
        reportCopyFailure(UnreachableFolder(reached.Error));
        return false;
    }
    const HeldFolder& folder = *reached.Folder;
    worked = reached.Folder;
    if (reached.Name.isEmpty()) {
        reportReplaceFailure(IOErrors::FromErrno(EISDIR));
        return false;
    }

    // The file to be replaced, looked at once: what it is, whose, its mode
    // and whether this user may write it all come from that look, and it
    // must be the file the walk reached.
    NameLook look;
    try {
        look = folder.Look(reached.Name, HeldFolder::ListRead::EvenByOpening);
    } catch (const IOException& e) {
        reportCopyFailure(e);
        return false;
    }
    if (look.Identity != reached.Identity) return reportSwapped();
    if (look.IsDirectory) {
        reportReplaceFailure(IOErrors::FromErrno(EISDIR));
        return false;
    }
    // A device, a pipe or a socket stays what it is, for root too: whatever
    // uses it would lose it, and its mode is no file's.
    if (look.Exists && !look.IsRegularFile) {
        reportCopyFailure(
            IOException(QStringLiteral("Only a file is replaced, and this is a device, a pipe or a socket"),
                        IOErrors::ErrorNumberFromErrno(EACCES)));
        return false;
    }
    // The new file takes the old one's place by a rename, which the folder
    // allows; the old file must allow the write as well, or a read-only file
    // would be replaced.
    if (look.Exists && !look.Writeable) return refuseWrite(QStringLiteral("The file may not be written"));
    const Attributes old = AttributesFrom(look, folder);

    // The new content is finished beside the file it replaces, on its
    // volume, so that one rename puts it in place: in temp itself where it
    // was made there, else in a staging file it is copied into. From its
    // creation to the rename that file is reached only through its stream.
    CreatedTempFile staging = madeThere ? temp : CreatedTempFile{};
    bool ownershipKept = true;
    try {
        if (!madeThere) staging = CreateTempFileIn(reached.Folder, QString());
        // While the file is still its maker's alone (0600): its list first,
        // so that no entry the folder handed down ever takes effect, then its
        // owner and group, and its mode, which opens it, last.
        staging.Stream->SetAccessList(AccessLists::Narrowed(old.Access.List));
        ownershipKept = KeepsOwnership(*staging.Stream, old);
        if (ownershipKept) {
            if (!madeThere) {
                temp.Stream->SetBytePosition(0);
                temp.Stream->CopyRestTo(*staging.Stream);
            }
            staging.Stream->SetPermissions(old.Access.Mode);
            staging.Stream->Flush();
            staging.Stream->Close();
        }
    } catch (const IOException& e) {
        RemoveQuietly(staging.Stream);
        reportCopyFailure(e);
        return false;
    }
    if (!ownershipKept) {
        RemoveQuietly(staging.Stream);
        // Another user's file that this user may write: replacing it would give it to this user.
        return refuseWrite(QStringLiteral("The file's owner could not be kept"));
    }

    // The rename goes by name within the held folder. Where the staging name
    // no longer holds the file made, or the destination's no longer the file
    // looked at, nothing is put in place; where either was swapped in the
    // moment before the rename, the save says so.
    const FileIdentity made = staging.Stream->Identity();
    const QString stagingName = staging.Stream->Name();
    if (folder.IdentityOf(stagingName) != made) return reportSwapped();
    if (folder.IdentityOf(reached.Name) != look.Identity) {
        RemoveQuietly(staging.Stream);
        return reportSwapped();
    }
    try {
        folder.Rename(stagingName, reached.Name);
    } catch (const IOException& e) {
        RemoveQuietly(staging.Stream);
        if (old.Replacing)
            reportReplaceFailure(e);
        else
            reportCopyFailure(e);
        return false;
    }
    folder.Sync();
    if (folder.IdentityOf(reached.Name) != made) return reportSwapped();
    if (madeThere) return true;

    try {
        // A name another process took over is not this save's to remove.
        temp.Stream->RemoveOwnName();
    } catch (const IOException& e) {
        Fail(QStringLiteral("Failed to delete temp file: ") + QString::number(e.ErrorNumber) + u'('
             + PathTPX(temp.File, false) + u')');
        return false;
    }
    return true;
}

} // namespace

} // namespace FolderItemExtension
