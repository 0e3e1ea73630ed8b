#include "platform/files/AccessLists.h"

#include "platform/files/IOErrors.h"

#include <cerrno>
#include <sys/xattr.h>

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

// Read by the descriptor's own name in /proc, which leads to the very file
// held: a descriptor opened only to hold a file (O_PATH) reads no attribute.
AccessList Read(int fd, const char* name)
{
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
    QByteArray stored;
    for (;;) {
        const ssize_t size = ::getxattr(path.constData(), name, nullptr, 0);
        if (size < 0) {
            if (NoList(errno)) return {};
            IOErrors::ThrowErrno(errno);
        }
        stored.resize(size);
        const ssize_t got = ::getxattr(path.constData(), name, stored.data(), size_t(stored.size()));
        if (got >= 0) {
            stored.resize(got);
            return Decode(stored);
        }
        // Grown between the two reads: ask again.
        if (errno == ERANGE) continue;
        if (NoList(errno)) return {};
        IOErrors::ThrowErrno(errno);
    }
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
