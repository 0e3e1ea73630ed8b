#include "platform/files/HeldFolder.h"

#include "platform/files/IOErrors.h"
#include "platform/files/LocalNames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether this user may use the file behind fd (a descriptor of the file
// itself, O_PATH or not) as asked (how: W_OK, X_OK), asked of that file, so
// no name is looked up again.
bool MayAccess(int fd, const struct stat& st, int how)
{
    if (::faccessat(fd, "", how, AT_EMPTY_PATH | AT_EACCESS) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A system that cannot ask by descriptor: the mode bits decide.
    const uid_t self = ::geteuid();
    if (self == 0) return true;
    const mode_t wanted = ((how & W_OK) != 0 ? 2 : 0) | ((how & X_OK) != 0 ? 1 : 0);
    const int shift = st.st_uid == self ? 6 : st.st_gid == ::getegid() ? 3 : 0;
    return ((st.st_mode >> shift) & wanted) == wanted;
}

// Opens the name for one look, a link not followed. A name that shows a
// regular file is opened for reading where the caller asks (openToRead):
// never as a terminal, and without waiting, should a FIFO take the name
// meanwhile; nothing else is opened so, since opening a FIFO would let a
// writer waiting on it go on and a device may act on being opened. The
// rest, and a file this user may not read, are only held (O_PATH).
int OpenForLook(int folder, const QByteArray& name, bool openToRead)
{
    struct stat st;
    if (openToRead && ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
        const int fd = ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) return fd;
    }
    return ::openat(folder, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

} // namespace

HeldFolder::HeldFolder(int fd, QString path) : mFd(fd), mPath(std::move(path))
{
    struct stat st;
    if (mFd >= 0 && ::fstat(mFd, &st) == 0) mIdentity = FileIdentity::Of(st);
}

HeldFolder::~HeldFolder()
{
    if (mFd >= 0) ::close(mFd);
}

HeldFolderPtr HeldFolder::Open(const QString& path)
{
    if (path.isEmpty()) IOErrors::ThrowErrno(ENOENT);
    const int fd = ::open(LocalNames::ToBytes(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) IOErrors::ThrowErrno(errno);
    return std::make_shared<const HeldFolder>(fd, path);
}

QString HeldFolder::PathOf(const QString& name) const
{
    return mPath.endsWith(u'/') ? mPath + name : mPath + u'/' + name;
}

FolderItemPtr HeldFolder::Item(const QString& name) const { return std::make_shared<FolderItem>(PathOf(name)); }

NameLook HeldFolder::Look(const QString& name, ListRead list) const
{
    IOErrors::CheckInjectedFault(IOErrors::Step::Look, PathOf(name));
    NameLook look;
    // Where /proc reads the list through the descriptor that holds the file,
    // the file need not be opened for it.
    const bool openToRead = list == ListRead::EvenByOpening && !AccessLists::ReadThroughProc();
    const int fd = OpenForLook(mFd, LocalNames::ToBytes(name), openToRead);
    if (fd < 0) {
        if (errno == ENOENT) return look;
        IOErrors::ThrowErrno(errno);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        IOErrors::ThrowErrno(err);
    }
    look.Exists = true;
    look.Identity = FileIdentity::Of(st);
    look.IsLink = S_ISLNK(st.st_mode);
    look.IsDirectory = S_ISDIR(st.st_mode);
    look.IsRegularFile = S_ISREG(st.st_mode);
    look.Owner = st.st_uid;
    look.Group = st.st_gid;
    look.Permissions = st.st_mode & 07777;
    look.Names = st.st_nlink;
    look.Modified = double(st.st_mtim.tv_sec) + double(st.st_mtim.tv_nsec) / 1e9;
    look.Writeable = !look.IsLink && MayAccess(fd, st, W_OK);
    // Unknown where it cannot be read: a regular file only held (O_PATH)
    // without /proc, or one the system refused to read.
    try {
        if (look.IsRegularFile) look.AccessList = AccessLists::AccessOf(fd);
        look.AccessListKnown = look.IsRegularFile;
    } catch (const IOException&) {
        look.AccessListKnown = false;
    }
    ::close(fd);
    return look;
}

bool HeldFolder::MayMakeFiles() const
{
    struct stat st;
    return ::fstat(mFd, &st) == 0 && MayAccess(mFd, st, W_OK | X_OK);
}

AccessLists::AccessList HeldFolder::DefaultAccessList() const { return AccessLists::DefaultOf(mFd); }

FileIdentity HeldFolder::IdentityOf(const QString& name) const
{
    struct stat st;
    if (::fstatat(mFd, LocalNames::ToBytes(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
    return FileIdentity::Of(st);
}

bool HeldFolder::RemoveIfStill(const QString& name, const FileIdentity& identity) const
{
    return identity.Known() && IdentityOf(name) == identity && Remove(name);
}

bool HeldFolder::Remove(const QString& name) const
{
    return ::unlinkat(mFd, LocalNames::ToBytes(name).constData(), 0) == 0;
}

void HeldFolder::Rename(const QString& from, const QString& to) const
{
    IOErrors::CheckInjectedFault(IOErrors::Step::Rename, PathOf(to));
    if (::renameat(mFd, LocalNames::ToBytes(from).constData(), mFd, LocalNames::ToBytes(to).constData()) != 0)
        IOErrors::ThrowErrno(errno);
}

void HeldFolder::Sync() const
{
    const int fd = ::openat(mFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int HeldFolder::OpenForListing() const { return ::openat(mFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }
