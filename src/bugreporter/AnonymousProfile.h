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

// The path with the home folder written as "~"; other paths as they are.
QString PathWithoutHome(const QString& path, const QString& home);

// The command line with every argument that is a file path reduced to the
// file's name, the arguments joined by blanks.
QString CommandLineWithoutPaths(const QStringList& arguments);

// Neutral values in the user library and the executable's path (home as "~"),
// the computer and user names, the command line (arguments are the program's
// own), and every MAC and IP address. The keyed machine hash stays.
void MakeAnonymous(ProfileInput& input, const QString& home, const QStringList& arguments);

} // namespace BugReporter
