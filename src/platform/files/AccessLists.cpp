#include "platform/files/AccessLists.h"

#include "platform/files/IOErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/types.h>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

// Reads an attribute of a file by a path from a folder's descriptor (Linux
// 6.13), which an O_PATH descriptor of a folder may be. Headers older than
// the call do not name it; its number is the same on these machines.
#if !defined(SYS_getxattrat) && (defined(__x86_64__) || defined(__aarch64__))
#define SYS_getxattrat 464
#endif

namespace AccessLists {

namespace {

constexpr char kAccessName[] = "system.posix_acl_access";
constexpr char kDefaultName[] = "system.posix_acl_default";
// The stored form: a version, then entries of a tag, permissions and an id,
// each little-endian.
constexpr quint32 kVersion = 2;
constexpr int kHeaderSize = 4;
constexpr int kEntrySize = 8;

bool NoList(int err) { return err == ENODATA || err == ENOTSUP || err == EOPNOTSUPP; }

quint32 Little(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

void PutLittle(QByteArray& bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i) bytes.append(char((value >> (8 * i)) & 0xff));
}

AccessList Decode(const QByteArray& stored)
{
    if (stored.size() < kHeaderSize || (stored.size() - kHeaderSize) % kEntrySize != 0
        || Little(stored, 0, 4) != kVersion)
        IOErrors::ThrowErrno(EINVAL);
    AccessList list;
    for (qsizetype at = kHeaderSize; at < stored.size(); at += kEntrySize)
        list.push_back({quint16(Little(stored, at, 2)), quint16(Little(stored, at + 2, 2)), Little(stored, at + 4, 4)});
    return list;
}

// The attribute as get answers it (getxattr's way: the size first, then the
// bytes): the list, or nullopt with err set to why it could not be read.
template <class Get>
std::optional<AccessList> Attempt(const Get& get, int& err)
{
    QByteArray stored;
    for (;;) {
        ssize_t size = get(nullptr, 0);
        if (size >= 0) {
            stored.resize(size);
            size = get(stored.data(), size_t(stored.size()));
            if (size >= 0) {
                stored.resize(size);
                return Decode(stored);
            }
            // Grown between the two reads: ask again.
            if (errno == ERANGE) continue;
        }
        if (NoList(errno)) return AccessList{};
        err = errno;
        return std::nullopt;
    }
}

template <class Get>
AccessList MustRead(const Get& get)
{
    int err = 0;
    std::optional<AccessList> list = Attempt(get, err);
    if (!list) IOErrors::ThrowErrno(err);
    return std::move(*list);
}

// A folder's list, by "." from a descriptor that only holds it (O_PATH),
// without /proc: the kernel's getxattrat reads it even where this user may
// not open the folder for reading (0311); where the kernel lacks it, the
// folder opened for reading from that descriptor.
AccessList ReadFolderHeld(int fd, const char* name)
{
    int err = 0;
#ifdef SYS_getxattrat
    struct XattrArgs {
        __u64 Value;
        __u32 Size;
        __u32 Flags;
    };
    const auto at = [fd, name](void* value, size_t size) {
        XattrArgs args{quint64(quintptr(value)), quint32(size), 0};
        return ssize_t(::syscall(SYS_getxattrat, fd, ".", 0, name, &args, sizeof args));
    };
    if (std::optional<AccessList> list = Attempt(at, err)) return std::move(*list);
    // Older kernels know no such call; a sandbox may refuse it.
    if (err != ENOSYS && err != EBADF && err != EPERM && err != EINVAL) IOErrors::ThrowErrno(err);
#endif
    const int folder = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) IOErrors::ThrowErrno(errno);
    const std::optional<AccessList> list = Attempt(
        [folder, name](void* value, size_t size) { return ::fgetxattr(folder, name, value, size); }, err);
    ::close(folder);
    if (!list) IOErrors::ThrowErrno(err);
    return *list;
}

// Through the descriptor itself where it was opened for reading or writing.
// One opened only to hold a file (O_PATH) reads no attribute: it is read by
// its name in /proc, which leads to the very file held, or where /proc is
// missing, a folder as ReadFolderHeld reads it. A regular file held so has
// no list to be read then: EBADF, never a file "not found".
AccessList Read(int fd, const char* name)
{
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0) IOErrors::ThrowErrno(errno);
    if ((status & O_PATH) == 0)
        return MustRead([fd, name](void* value, size_t size) { return ::fgetxattr(fd, name, value, size); });
    if (ReadThroughProc()) {
        const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
        return MustRead(
            [&path, name](void* value, size_t size) { return ::getxattr(path.constData(), name, value, size); });
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) IOErrors::ThrowErrno(errno);
    if (!S_ISDIR(st.st_mode)) IOErrors::ThrowErrno(EBADF);
    return ReadFolderHeld(fd, name);
}

quint16 PermissionsOf(const AccessList& list, quint16 tag)
{
    for (const Entry& e : list)
        if (e.Tag == tag) return e.Permissions;
    return 0;
}

// The entry the group bits of the mode stand for: the mask where there is one.
quint16 GroupClassTag(const AccessList& list)
{
    for (const Entry& e : list)
        if (e.Tag == Mask) return Mask;
    return GroupObj;
}

} // namespace

QByteArray Encode(const AccessList& list)
{
    QByteArray stored;
    PutLittle(stored, kVersion, 4);
    for (const Entry& e : list) {
        PutLittle(stored, e.Tag, 2);
        PutLittle(stored, e.Permissions, 2);
        PutLittle(stored, e.Id, 4);
    }
    return stored;
}

bool ReadThroughProc()
{
    struct statfs fs;
    return ::statfs("/proc/self/fd", &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

AccessList AccessOf(int fd) { return Read(fd, kAccessName); }

AccessList DefaultOf(int fd) { return Read(fd, kDefaultName); }

void SetAccess(int fd, const AccessList& list)
{
    if (list.empty()) {
        if (::fremovexattr(fd, kAccessName) != 0 && !NoList(errno)) IOErrors::ThrowErrno(errno);
        return;
    }
    const QByteArray stored = Encode(list);
    if (::fsetxattr(fd, kAccessName, stored.constData(), size_t(stored.size()), 0) != 0) IOErrors::ThrowErrno(errno);
}

Access Created(const AccessList& folderDefault, mode_t mode, mode_t umask)
{
    if (folderDefault.empty()) return {{}, mode & ~umask & 0777};
    // As the system makes the file: the owner's, the group class's and
    // others' entries keep only what mode grants; named entries stay.
    AccessList list = folderDefault;
    const quint16 groupClass = GroupClassTag(list);
    bool named = false;
    for (Entry& e : list) {
        if (e.Tag == UserObj) e.Permissions &= (mode >> 6) & 7;
        if (e.Tag == groupClass) e.Permissions &= (mode >> 3) & 7;
        if (e.Tag == Other) e.Permissions &= mode & 7;
        if (e.Tag == User || e.Tag == Group || e.Tag == Mask) named = true;
    }
    const mode_t bits = (mode_t(PermissionsOf(list, UserObj)) << 6) | (mode_t(PermissionsOf(list, groupClass)) << 3)
                        | mode_t(PermissionsOf(list, Other));
    // A list that says no more than the mode is none: the system keeps none.
    if (!named) list.clear();
    return {list, bits};
}

AccessList Narrowed(AccessList list)
{
    const quint16 groupClass = GroupClassTag(list);
    for (Entry& e : list) {
        if (e.Tag == UserObj) e.Permissions &= 6;
        if (e.Tag == groupClass || e.Tag == Other) e.Permissions = 0;
    }
    return list;
}

mode_t PlainBits(const Access& access)
{
    if (access.List.empty()) return access.Mode & 0777;
    const mode_t groupBits = mode_t(PermissionsOf(access.List, GroupObj)) & ((access.Mode >> 3) & 7);
    return (access.Mode & 0707) | (groupBits << 3);
}

} // namespace AccessLists
