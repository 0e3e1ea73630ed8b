#include "bugreporter/AnonymousProfile.h"

namespace BugReporter {

QString PathWithoutHome(const QString& path, const QString& home)
{
    QString root = home;
    while (root.size() > 1 && root.endsWith(u'/')) root.chop(1);
    // A home of "/" (or none) would turn every path into one under "~".
    if (root.size() <= 1) return path;
    if (path == root) return QStringLiteral("~");
    if (path.startsWith(root + u'/')) return u'~' + path.mid(root.size());
    return path;
}

QString CommandLineWithoutPaths(const QStringList& arguments)
{
    QStringList reduced;
    for (const QString& argument : arguments) {
        const qsizetype slash = argument.lastIndexOf(u'/');
        // "--option=/a/b" keeps its option and loses the folders.
        const qsizetype equals = argument.indexOf(u'=');
        if (slash < 0)
            reduced << argument;
        else if (argument.startsWith(u'-') && equals >= 0 && equals < slash)
            reduced << argument.left(equals + 1) + argument.mid(slash + 1);
        else
            reduced << argument.mid(slash + 1);
    }
    return reduced.join(u' ');
}

void MakeAnonymous(ProfileInput& input, const QString& home, const QStringList& arguments)
{
    input.UserLibrary = PathWithoutHome(input.UserLibrary, home);
    if (input.ExecutableFile) input.ExecutableFile->Path = PathWithoutHome(input.ExecutableFile->Path, home);
    MachineFacts& m = input.Machine;
    m.ComputerName = kNeutralProfileValue;
    m.ShortUsername = kNeutralProfileValue;
    m.UserName = kNeutralProfileValue;
    m.CommandLine = CommandLineWithoutPaths(arguments);
    m.MACAddress = kNeutralProfileValue;
    for (NetworkInterfaceFacts& face : m.Interfaces) {
        face.IPAddress = kNeutralProfileValue;
        face.MACAddress = kNeutralProfileValue;
    }
}

} // namespace BugReporter
