#pragma once
// The system profile is sent as "anonymous system information", so it says
// nothing about who sent it: the facts that name the user, the machine or its
// network give way to neutral values. Every field keeps its place, so the
// server's reader still finds each one.
#include "bugreporter/PlayerTraces.h"
#include "bugreporter/SystemProfile.h"

#include <QStringList>

namespace BugReporter {

// The command line with every argument reduced to its file name ("--option="
// keeps its option), a name that is the login name written as "--", the
// arguments joined by blanks.
QString CommandLineWithoutPaths(const QStringList& arguments, const UserTraces& user);

// Neutral values in the user library and the executable's path and name
// (AnonymousPath), the computer and user names, the command line (arguments
// are the program's own), and every MAC and IP address. The keyed machine
// hash stays. The login name is the gathered short user name.
void MakeAnonymous(ProfileInput& input, const QString& home, const QStringList& arguments);

} // namespace BugReporter
