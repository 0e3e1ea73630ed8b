#pragma once
// Users and groups of files by the names the framework gives them: the
// account's name, or the number where the system knows no name for it.
#include <QString>

#include <sys/types.h>

namespace FileOwners {

QString UserName(uid_t uid);
QString GroupName(gid_t gid);

// The number of the user or group a name (or a number as text) stands for;
// IOException (EINVAL) for a name the system does not know.
uid_t UserId(const QString& name);
gid_t GroupId(const QString& name);

} // namespace FileOwners
