#pragma once
// The system profile is sent as "anonymous system information", so it says
// nothing about who sent it: the facts that name the user, the machine or its
// network give way to neutral values. Every field keeps its place, so the
// server's reader still finds each one.
#include "bugreporter/SystemProfile.h"

#include <QString>
#include <QStringList>

namespace BugReporter {

// What a field that would name the user, the machine or the network holds.
inline const QString kNeutralProfileValue = QStringLiteral("--");

// What gives the user away in a path: the home folder as the environment
// names it and as it really is (a home reached through a link), and the
// login name, which also stands in paths outside home (removable media, a
// data folder elsewhere).
struct UserTraces {
    QString Home;
    QString RealHome;
    QString LoginName;
};

// The path with the home folder, in either form, written as "~", and every
// folder or file name that is the login name written as "--"; names that
// merely contain it stay.
QString AnonymousPath(const QString& path, const UserTraces& user);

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
