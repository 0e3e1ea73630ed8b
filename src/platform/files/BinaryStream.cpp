/*
 * Opens regular files either by path or by a name inside a held folder, then reads and writes them
 * at a position kept in the stream, using pread and pwrite so the descriptor's own offset is never
 * used. Every way of opening goes through OpenRetrying, which opens without blocking, and then
 * through Opened, which records the file's device and inode, refuses anything but a regular file
 * and turns blocking back on. A stream opened in a held folder keeps that folder and the name, so
 * StillNamed, RemoveOwnName and LinkInto work on that folder's entry rather than on a path. Owner,
 * group, mode and access list are read and set through the descriptor.
 */
#include "platform/files/BinaryStream.h"

#include "platform/files/FileOwners.h"
#include "platform/files/LinkWalk.h"
#include "platform/files/LocalNames.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Takes ownership of fd; the destructor closes it unless Close has already set it to -1.
BinaryStream::BinaryStream(FolderItemPtr file, int fd) : mFile(std::move(file)), mFd(fd) {}

BinaryStream::~BinaryStream()
{
    // Errors from close are ignored here; only Close reports them.
    if (mFd >= 0) ::close(mFd);
}

namespace {

// Opened without blocking, so that a FIFO or a device in the file's place
// cannot hold the program up in open(); only regular files are kept.
int OpenRetrying(int folder, const QByteArray& name, int flags, unsigned mode)
{
    int fd;
    // A signal interrupting open (EINTR) makes it try again, and any other failure is thrown as
    // its errno. O_CLOEXEC keeps the descriptor out of programs this process starts.
    do {
        fd = ::openat(folder, name.constData(), flags | O_CLOEXEC | O_NONBLOCK, mode_t(mode));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) IOErrors::ThrowErrno(errno);
    return fd;
}

// The folder that holds file, held; rootErr for the root, which no folder holds.
HeldFolderPtr HeldParent(const FolderItemPtr& file, int rootErr)
{
    if (!file) throw NilObjectException(QStringLiteral("No file to open"));
    const FolderItemPtr parent = file->Parent();
    // A path with no parent is either empty, reported as missing (ENOENT), or the root, reported
    // with rootErr: CreateExclusive passes EEXIST, since the root exists, and OpenSoleName passes
    // EISDIR.
    if (!parent) IOErrors::ThrowErrno(file->NativePath().isEmpty() ? ENOENT : rootErr);
    // The file is then opened by its name relative to this held folder, not by its full path.
    return HeldFolder::Open(parent->NativePath());
}

} // namespace

BinaryStreamPtr BinaryStream::Opened(FolderItemPtr file, int fd)
{
    // The stream owns fd from here on, so every throw below closes fd through the destructor.
    BinaryStreamPtr stream(new BinaryStream(std::move(file), fd));
    struct stat st;
    if (::fstat(fd, &st) != 0) IOErrors::ThrowErrno(errno);
    // The identity is recorded before the type checks; StillNamed later compares the name against
    // it.
    stream->mIdentity = FileIdentity::Of(st);
    // A folder gives EISDIR, and anything else that is not regular (FIFO, socket, device) gives
    // EPERM. O_NONBLOCK at open is what let a FIFO get this far without waiting for a writer.
    if (S_ISDIR(st.st_mode)) IOErrors::ThrowErrno(EISDIR);
    if (!S_ISREG(st.st_mode)) IOErrors::ThrowErrno(EPERM);
    const int status = ::fcntl(fd, F_GETFL);
    // O_NONBLOCK is cleared once the file is known to be regular, so reads and writes become
    // ordinary blocking calls.
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) IOErrors::ThrowErrno(errno);
    return stream;
}

BinaryStreamPtr BinaryStream::OpenWith(const FolderItemPtr& file, int flags, unsigned mode, IOErrors::Step step)
{
    if (!file) throw NilObjectException(QStringLiteral("No file to open"));
    // An empty path is a file with no location, so it is reported as missing.
    if (file->NativePath().isEmpty()) IOErrors::ThrowErrno(ENOENT);
    // May throw for this step and path before the file is touched.
    IOErrors::CheckInjectedFault(step, file->NativePath());
    // Opened by full path relative to the current folder (AT_FDCWD), so links along the path and
    // at its end are followed.
    return Opened(file, OpenRetrying(AT_FDCWD, LocalNames::ToBytes(file->NativePath()), flags, mode));
}

BinaryStreamPtr BinaryStream::OpenIn(const HeldFolderPtr& folder, const QString& name, int flags, unsigned mode,
                                     IOErrors::Step step)
{
    if (!folder) throw NilObjectException(QStringLiteral("No folder to open in"));
    // Only a single name is opened in the folder. An empty name, or a name with a slash that could
    // reach into another folder, is refused with EINVAL.
    if (name.isEmpty() || name.contains(u'/')) IOErrors::ThrowErrno(EINVAL);
    const FolderItemPtr file = folder->Item(name);
    IOErrors::CheckInjectedFault(step, file->NativePath());
    // The name is opened relative to the folder's descriptor; the FolderItem's path is used only
    // for the fault check and kept as File().
    BinaryStreamPtr stream = Opened(file, OpenRetrying(folder->Descriptor(), LocalNames::ToBytes(name), flags, mode));
    // The folder and name are kept so that StillNamed, RemoveOwnName and LinkInto act on this
    // folder's entry.
    stream->mFolder = folder;
    stream->mName = name;
    return stream;
}

BinaryStreamPtr BinaryStream::Create(const FolderItemPtr& file, bool overwrite)
{
    // With overwrite, O_TRUNC empties an existing file; without it, O_EXCL makes an existing name
    // fail with EEXIST. The umask further cuts mode 0666.
    return OpenWith(file, O_RDWR | O_CREAT | (overwrite ? O_TRUNC : O_EXCL), 0666, IOErrors::Step::Create);
}

BinaryStreamPtr BinaryStream::CreateExclusive(const FolderItemPtr& file)
{
    // The file goes through its parent folder, held, so the new file is made by name in that
    // folder.
    return CreateExclusiveIn(HeldParent(file, EEXIST), file->Name());
}

BinaryStreamPtr BinaryStream::CreateExclusiveIn(const HeldFolderPtr& folder, const QString& name)
{
    // Mode 0600, before the umask, gives at most the owner read and write. With O_EXCL and
    // O_NOFOLLOW, a link at the name fails instead of being followed.
    BinaryStreamPtr stream = OpenIn(folder, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600, IOErrors::Step::Create);
    // No one else can hold a lock on a file this new; the lock tells a
    // cleaner that the file is still being written.
    ::flock(stream->mFd, LOCK_EX | LOCK_NB);
    return stream;
}

BinaryStreamPtr BinaryStream::Open(const FolderItemPtr& file, bool readWrite)
{
    // Mode 0 has no effect here, since without O_CREAT no file is made.
    return OpenWith(file, readWrite ? O_RDWR : O_RDONLY, 0, IOErrors::Step::Open);
}

BinaryStreamPtr BinaryStream::OpenAlongLinks(const FolderItemPtr& file)
{
    if (!file) throw NilObjectException(QStringLiteral("No file to open"));
    if (file->NativePath().isEmpty()) IOErrors::ThrowErrno(ENOENT);
    // LinkWalk resolves the path the way a save would. It ends at a held folder and the last name
    // in it, or at an error.
    const LinkWalk::Reached reached = LinkWalk::Walk(file->NativePath());
    // When no folder was reached, the walk's own errno is thrown, or ENOENT when it gave none.
    if (!reached.Folder) IOErrors::ThrowErrno(reached.Error != 0 ? reached.Error : ENOENT);
    // An empty last name means the walk ended at a folder itself.
    if (reached.Name.isEmpty()) IOErrors::ThrowErrno(EISDIR);
    // O_NOFOLLOW keeps a link at the last name from being followed after the walk.
    return OpenIn(reached.Folder, reached.Name, O_RDONLY | O_NOFOLLOW, 0, IOErrors::Step::Open);
}

BinaryStreamPtr BinaryStream::OpenSoleName(const FolderItemPtr& file)
{
    // O_NOFOLLOW refuses a link at the name.
    BinaryStreamPtr stream = OpenIn(HeldParent(file, EISDIR), file->Name(), O_RDONLY | O_NOFOLLOW, 0,
                                    IOErrors::Step::Open);
    struct stat st;
    if (::fstat(stream->mFd, &st) != 0) IOErrors::ThrowErrno(errno);
    // The count is read through the descriptor, so it is this very file's. A file with any other
    // hard name is refused (EMLINK), and the stream's destructor closes it.
    if (st.st_nlink != 1) IOErrors::ThrowErrno(EMLINK);
    return stream;
}

BinaryStreamPtr BinaryStream::OpenOwnIn(const HeldFolderPtr& folder, const QString& name)
{
    BinaryStreamPtr stream = OpenIn(folder, name, O_RDONLY | O_NOFOLLOW, 0, IOErrors::Step::Open);
    struct stat st;
    if (::fstat(stream->mFd, &st) != 0) IOErrors::ThrowErrno(errno);
    // The owner must be this process's effective user; a file another user placed there is refused
    // even when it is readable.
    if (st.st_uid != ::geteuid()) IOErrors::ThrowErrno(EACCES);
    if (st.st_nlink != 1) IOErrors::ThrowErrno(EMLINK);
    return stream;
}

QByteArray BinaryStream::Read(qint64 count)
{
    CheckOpen();
    QByteArray bytes;
    if (count <= 0) return bytes;
    // The read goes no further than the length fstat reports now. At position 90 of a 100-byte
    // file, Read(50) asks for 10 bytes; past the end the size is clamped to 0.
    const qint64 available = Length() - mPosition;
    bytes.resize(qsizetype(qMax<qint64>(0, qMin(count, available))));
    qint64 done = 0;
    // pread may return fewer bytes than asked, so it loops. A zero return means the file shrank
    // meanwhile, and the result is cut to what was actually read.
    while (done < bytes.size()) {
        const ssize_t got = ::pread(mFd, bytes.data() + done, size_t(bytes.size() - done), off_t(mPosition + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            IOErrors::ThrowErrno(errno);
        }
        if (got == 0) break;
        done += got;
    }
    bytes.truncate(qsizetype(done));
    // The position advances by the bytes actually read, not by count.
    mPosition += done;
    return bytes;
}

std::optional<QByteArray> BinaryStream::ReadWithin(qint64 cap)
{
    QByteArray bytes;
    // Read again until a read finds the end: the size a read goes by may be
    // smaller than what the file holds by the time it is read.
    while (bytes.size() <= cap) {
        // Asks for at most one byte beyond cap: with cap 10 and 4 bytes so far, Read(7). Reaching
        // 11 bytes proves the file is over the limit.
        const QByteArray more = Read(cap + 1 - bytes.size());
        if (more.isEmpty()) break;
        bytes += more;
    }
    // A result longer than cap means the file holds more than cap bytes, so the answer is none.
    if (bytes.size() > cap) return std::nullopt;
    return bytes;
}

void BinaryStream::CopyRestTo(BinaryStream& out)
{
    // Pieces of 1 << 20 bytes bound the memory used whatever the file's size. EndOfFile looks at
    // the current length on every pass.
    constexpr qint64 kPiece = 1 << 20;
    while (!EndOfFile()) out.Write(Read(kPiece));
}

quint8 BinaryStream::ReadUInt8()
{
    const QByteArray byte = Read(1);
    // An empty read, at or past the end, gives 0, which cannot be told apart from a zero byte.
    return byte.isEmpty() ? 0 : quint8(byte.at(0));
}

void BinaryStream::Write(const QByteArray& bytes)
{
    CheckOpen();
    // The fault check runs before any byte is written, so a failure there leaves the file
    // unchanged.
    IOErrors::CheckInjectedFault(IOErrors::Step::Write, mFile->NativePath());
    qint64 done = 0;
    while (done < bytes.size()) {
        // pwrite may write fewer bytes than asked, so the loop goes on from where it stopped. A
        // position past the end grows the file there.
        const ssize_t written = ::pwrite(mFd, bytes.constData() + done, size_t(bytes.size() - done),
                                         off_t(mPosition + done));
        if (written < 0) {
            if (errno == EINTR) continue;
            IOErrors::ThrowErrno(errno);
        }
        done += written;
    }
    mPosition += done;
}

void BinaryStream::WriteInt8(qint8 value) { Write(QByteArray(1, char(value))); }

void BinaryStream::WriteUInt8(quint8 value) { Write(QByteArray(1, char(value))); }

// A negative position is clamped to 0. A position past the end is kept as it is.
void BinaryStream::SetBytePosition(qint64 position) { mPosition = qMax<qint64>(0, position); }

qint64 BinaryStream::Length() const
{
    struct stat st;
    // A closed stream or a failed fstat reads as length 0, which makes EndOfFile true at every
    // position.
    if (mFd < 0 || ::fstat(mFd, &st) != 0) return 0;
    return qint64(st.st_size);
}

void BinaryStream::SetLength(qint64 length)
{
    CheckOpen();
    // A negative length becomes 0, and a longer length extends the file.
    if (::ftruncate(mFd, off_t(qMax<qint64>(0, length))) != 0) IOErrors::ThrowErrno(errno);
}

qint64 BinaryStream::NameCount() const
{
    struct stat st;
    // The answer is also 0 when the stream is closed or fstat fails.
    if (mFd < 0 || ::fstat(mFd, &st) != 0) return 0;
    return qint64(st.st_nlink);
}

int BinaryStream::LinkInto(const HeldFolder& folder, const QString& name) const
{
    // Errors are answered instead of thrown (EBADF for a closed stream), so a caller can tell
    // EEXIST from other failures.
    if (mFd < 0) return EBADF;
    // An injected errno for this step is answered just as if linkat had failed with it.
    if (const int err = IOErrors::InjectedErrno(IOErrors::Step::Link, folder.PathOf(name))) return err;
    const QByteArray target = LocalNames::ToBytes(name);
    // By the descriptor itself: allowed to whoever may search every folder
    // (CAP_DAC_READ_SEARCH), ENOENT for the rest.
    if (::linkat(mFd, "", folder.Descriptor(), target.constData(), AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT) return errno;
    // /proc's name of the descriptor leads to the file itself, not to a name of it.
    const QByteArray own = "/proc/self/fd/" + QByteArray::number(mFd);
    // AT_SYMLINK_FOLLOW makes linkat follow the /proc entry to the open file; any failure comes
    // back as its errno.
    if (::linkat(AT_FDCWD, own.constData(), folder.Descriptor(), target.constData(), AT_SYMLINK_FOLLOW) == 0) return 0;
    return errno;
}

void BinaryStream::Flush()
{
    CheckOpen();
    IOErrors::CheckInjectedFault(IOErrors::Step::Flush, mFile->NativePath());
    // fsync covers this file's data and metadata, not the folder's entry for it.
    if (::fsync(mFd) != 0) IOErrors::ThrowErrno(errno);
}

void BinaryStream::Close()
{
    if (mFd < 0) return;
    const int fd = mFd;
    // mFd is cleared before close, so even after a throw below the stream counts as closed, and
    // neither a second Close nor the destructor closes the number again.
    mFd = -1;
    // EINTR is not reported as a failure, and the descriptor is not closed again.
    const int err = (::close(fd) != 0 && errno != EINTR) ? errno : 0;
    // The fault check comes after the real close, so a failure reported here still leaves the file
    // closed.
    IOErrors::CheckInjectedFault(IOErrors::Step::Close, mFile->NativePath());
    if (err) IOErrors::ThrowErrno(err);
}

void BinaryStream::CheckOpen() const
{
    if (mFd < 0) IOErrors::ThrowErrno(EBADF);
}

QString BinaryStream::Owner() const
{
    struct stat st;
    // Read through the descriptor; the name is empty when the stream is closed or fstat fails.
    return mFd >= 0 && ::fstat(mFd, &st) == 0 ? FileOwners::UserName(st.st_uid) : QString();
}

QString BinaryStream::Group() const
{
    struct stat st;
    return mFd >= 0 && ::fstat(mFd, &st) == 0 ? FileOwners::GroupName(st.st_gid) : QString();
}

// UserId turns a name, or a number written as text, into the id. It throws EINVAL for an unknown
// name before anything changes.
void BinaryStream::SetOwner(const QString& name) { SetOwnerId(FileOwners::UserId(name)); }

void BinaryStream::SetGroup(const QString& name) { SetGroupId(FileOwners::GroupId(name)); }

void BinaryStream::SetOwnerId(uid_t uid)
{
    CheckOpen();
    IOErrors::CheckInjectedFault(IOErrors::Step::SetAttributes, mFile->NativePath());
    // gid_t(-1) leaves the group unchanged. fchown acts on the open file, not on whatever the name
    // names by now.
    if (::fchown(mFd, uid, gid_t(-1)) != 0) IOErrors::ThrowErrno(errno);
}

void BinaryStream::SetGroupId(gid_t gid)
{
    CheckOpen();
    IOErrors::CheckInjectedFault(IOErrors::Step::SetAttributes, mFile->NativePath());
    // uid_t(-1) leaves the owner unchanged.
    if (::fchown(mFd, uid_t(-1), gid) != 0) IOErrors::ThrowErrno(errno);
}

void BinaryStream::SetPermissions(qint64 bits)
{
    CheckOpen();
    IOErrors::CheckInjectedFault(IOErrors::Step::SetAttributes, mFile->NativePath());
    // Masked to 07777, the permission bits with setuid, setgid and sticky; any file type bits in
    // bits are dropped.
    if (::fchmod(mFd, mode_t(bits & 07777)) != 0) IOErrors::ThrowErrno(errno);
}

void BinaryStream::SetAccessList(const AccessLists::AccessList& list)
{
    CheckOpen();
    IOErrors::CheckInjectedFault(IOErrors::Step::SetAttributes, mFile->NativePath());
    AccessLists::SetAccess(mFd, list);
}

bool BinaryStream::RemoveOwnName()
{
    const QString path = mFile->NativePath();
    IOErrors::CheckInjectedFault(IOErrors::Step::Remove, path);
    // Between this look and the unlink another process could still swap the
    // name; it can do no more than it could by removing the name itself.
    if (!StillNamed()) return false;
    // In a held folder, the name is removed there with unlinkat; otherwise it goes by the full
    // path, resolved afresh.
    const int removed = mFolder ? ::unlinkat(mFolder->Descriptor(), LocalNames::ToBytes(mName).constData(), 0)
                                : ::unlink(LocalNames::ToBytes(path).constData());
    // A failing unlink throws; false is kept for a name that no longer names this file.
    if (removed != 0) IOErrors::ThrowErrno(errno);
    return true;
}

bool BinaryStream::StillNamed() const
{
    // An unknown identity (inode 0) never matches, so such a stream never counts as still named.
    if (!mIdentity.Known()) return false;
    // Compares the device and inode of what the name holds now with those recorded at opening. For
    // a path, OfName looks at the name itself without following a link.
    return (mFolder ? mFolder->IdentityOf(mName) : FileIdentity::OfName(mFile->NativePath())) == mIdentity;
}

uid_t BinaryStream::OwnerId() const
{
    struct stat st;
    // uid_t(-1) is the answer when the stream is closed or fstat fails.
    return mFd >= 0 && ::fstat(mFd, &st) == 0 ? st.st_uid : uid_t(-1);
}

gid_t BinaryStream::GroupId() const
{
    struct stat st;
    return mFd >= 0 && ::fstat(mFd, &st) == 0 ? st.st_gid : gid_t(-1);
}
