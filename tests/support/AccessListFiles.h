#pragma once
// Access control lists of files and folders as a test sets and reads them,
// by path, in the form the platform reads and stores them; and the kernel's
// call that reads a held folder's, as a test finds it or takes it away.
#include "platform/files/AccessLists.h"
#include "platform/runtime/Exceptions.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <ostream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace AccessLists {

// For the tests' messages: the mode, then each entry as tag:id:permissions.
inline void PrintTo(const Access& access, std::ostream* out)
{
    *out << std::oct << "0" << access.Mode << std::dec << " [";
    for (const Entry& e : access.List) *out << " " << e.Tag << ":" << qint64(e.Id) << ":" << e.Permissions;
    *out << " ]";
}

} // namespace AccessLists

namespace AccessListFiles {

inline bool Set(const QString& path, const char* attribute, const AccessLists::AccessList& list)
{
    const QByteArray stored = AccessLists::Encode(list);
    return ::setxattr(QFile::encodeName(path).constData(), attribute, stored.constData(), size_t(stored.size()), 0)
           == 0;
}

// The list a folder hands down to what is created in it; false where the
// file system takes none.
inline bool SetDefault(const QString& folder, const AccessLists::AccessList& list)
{
    return Set(folder, "system.posix_acl_default", list);
}

// A file's own list.
inline bool SetAccess(const QString& file, const AccessLists::AccessList& list)
{
    return Set(file, "system.posix_acl_access", list);
}

// Whether the folder's file system keeps access lists at all: an ACL test
// has nothing to show where it does not.
inline bool Supported(const QString& folder)
{
    const QByteArray native = QFile::encodeName(folder);
    if (!SetDefault(folder, {{AccessLists::UserObj, 7, 0}, {AccessLists::GroupObj, 5, 0}, {AccessLists::Other, 5, 0}}))
        return false;
    ::removexattr(native.constData(), "system.posix_acl_default");
    return true;
}

// A file's own list and its permission bits (& 0777), a link not followed.
inline AccessLists::Access AccessOf(const QString& path)
{
    AccessLists::Access access;
    const int fd = ::open(QFile::encodeName(path).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return access;
    struct stat st {};
    if (::fstat(fd, &st) == 0) access.Mode = st.st_mode & 0777;
    try {
        access.List = AccessLists::AccessOf(fd);
    } catch (const IOException&) {
    }
    ::close(fd);
    return access;
}

// The number of getxattrat (Linux 6.13), which reads a folder's list through
// a descriptor that only holds it; older headers do not name it.
inline constexpr long kGetxattrat = 464;

// Whether this kernel answers getxattrat at all.
inline bool KernelHasGetxattrat()
{
    struct {
        quint64 value;
        quint32 size;
        quint32 flags;
    } args{0, 0, 0};
    return ::syscall(kGetxattrat, AT_FDCWD, "/", 0, "user.none", &args, sizeof args) >= 0 || errno != ENOSYS;
}

// From here on, this process's getxattrat calls fail as on a kernel without
// it (ENOSYS): for a forked child only, since it cannot be undone. False
// where the system refuses the filter.
inline bool AsOnAKernelWithoutGetxattrat()
{
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kGetxattrat, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog program {
        (unsigned short)(sizeof filter / sizeof filter[0]), filter
    };
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

} // namespace AccessListFiles
