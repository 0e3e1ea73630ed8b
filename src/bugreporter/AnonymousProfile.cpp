/*
 * Strips the system profile of what could identify the user. Paths pass through AnonymousPath with
 * the user's traces, the machine, user and network facts become kNeutralProfileValue, and the
 * command line is rebuilt from bare file names.
 */
#include "bugreporter/AnonymousProfile.h"

namespace BugReporter {

QString CommandLineWithoutPaths(const QStringList& arguments, const UserTraces& user)
{
    QStringList reduced;
    for (const QString& argument : arguments) {
        // "--option=/a/b" keeps its option and loses the folders.
        const qsizetype equals = argument.indexOf(u'=');
        // An argument counts as an option only when it starts with "-", has "=" and has no "/"
        // before the "=". So "--log=/tmp/a.txt" becomes "--log=" plus AnonymousPath("a.txt"),
        // while "-x/y=z" is no option and becomes AnonymousPath("y=z").
        const bool option = argument.startsWith(u'-') && equals >= 0 && !argument.left(equals).contains(u'/');
        const QString prefix = option ? argument.left(equals + 1) : QString();
        const QString value = option ? argument.mid(equals + 1) : argument;
        reduced << prefix + AnonymousPath(value.mid(value.lastIndexOf(u'/') + 1), user);
    }
    return reduced.join(u' ');
}

void MakeAnonymous(ProfileInput& input, const QString& home, const QStringList& arguments)
{
    MachineFacts& m = input.Machine;
    // The traces are taken before ShortUsername is overwritten below; gathered later, they would
    // hold only the neutral value.
    const UserTraces user = TracesOf(home, m.ShortUsername);
    input.UserLibrary = AnonymousPath(input.UserLibrary, user);
    if (input.ExecutableFile) {
        input.ExecutableFile->Path = AnonymousPath(input.ExecutableFile->Path, user);
        input.ExecutableFile->Name = AnonymousPath(input.ExecutableFile->Name, user);
    }
    m.ComputerName = kNeutralProfileValue;
    m.ShortUsername = kNeutralProfileValue;
    m.UserName = kNeutralProfileValue;
    m.CommandLine = CommandLineWithoutPaths(arguments, user);
    m.MACAddress = kNeutralProfileValue;
    for (NetworkInterfaceFacts& face : m.Interfaces) {
        face.IPAddress = kNeutralProfileValue;
        face.MACAddress = kNeutralProfileValue;
    }
}

} // namespace BugReporter
