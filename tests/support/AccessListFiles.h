#pragma once
// Access control lists of files and folders as a test sets and reads them,
// by path, in the form the platform reads and stores them.
#include "platform/files/AccessLists.h"
#include "platform/runtime/Exceptions.h"

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>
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

} // namespace AccessListFiles
