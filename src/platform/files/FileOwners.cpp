/*
 * Converts between user and group ids and names through the system's account lookups (getpwuid,
 * getgrgid, getpwnam, getgrnam). When no name is known, the number written as text stands in.
 */
#include "platform/files/FileOwners.h"

#include "platform/files/IOErrors.h"
#include "platform/files/LocalNames.h"

#include <cerrno>
#include <grp.h>
#include <pwd.h>

namespace FileOwners {

QString UserName(uid_t uid)
{
    if (const passwd* pw = ::getpwuid(uid)) return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(uid);
}

QString GroupName(gid_t gid)
{
    if (const group* gr = ::getgrgid(gid)) return QString::fromLocal8Bit(gr->gr_name);
    return QString::number(gid);
}

uid_t UserId(const QString& name)
{
    bool numeric = false;
    // Text that parses as an unsigned number is taken as the id itself, so "1000" gives 1000
    // without a lookup. That matches what UserName gives for an id with no name.
    const uid_t uid = name.toUInt(&numeric);
    if (numeric) return uid;
    const passwd* pw = ::getpwnam(LocalNames::ToBytes(name).constData());
    if (!pw) IOErrors::ThrowErrno(EINVAL);
    return pw->pw_uid;
}

gid_t GroupId(const QString& name)
{
    bool numeric = false;
    const gid_t gid = name.toUInt(&numeric);
    if (numeric) return gid;
    const group* gr = ::getgrnam(LocalNames::ToBytes(name).constData());
    if (!gr) IOErrors::ThrowErrno(EINVAL);
    return gr->gr_gid;
}

} // namespace FileOwners
