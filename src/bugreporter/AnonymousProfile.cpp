#include "bugreporter/AnonymousProfile.h"

#include <QFileInfo>

namespace BugReporter {

namespace {

QString WithoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    return path;
}

// The path with root written as "~"; empty when it does not lie in root.
QString UnderHome(const QString& path, const QString& home)
{
    const QString root = WithoutTrailingSlashes(home);
    // A home of "/" (or none) would turn every path into one under "~".
    if (root.size() <= 1) return QString();
    if (path == root) return QStringLiteral("~");
    if (path.startsWith(root + u'/')) return u'~' + path.mid(root.size());
    return QString();
}

QString WithoutLoginName(const QString& path, const QString& loginName)
{
    if (loginName.isEmpty()) return path;
    QStringList names = path.split(u'/');
    for (QString& name : names)
        if (name == loginName) name = kNeutralProfileValue;
    return names.join(u'/');
}

} // namespace

QString AnonymousPath(const QString& path, const UserTraces& user)
{
    QString result = UnderHome(path, user.Home);
    if (result.isEmpty()) result = UnderHome(path, user.RealHome);
    if (result.isEmpty()) result = path;
    return WithoutLoginName(result, user.LoginName);
}

QString CommandLineWithoutPaths(const QStringList& arguments, const UserTraces& user)
{
    QStringList reduced;
    for (const QString& argument : arguments) {
        // "--option=/a/b" keeps its option and loses the folders.
        const qsizetype equals = argument.indexOf(u'=');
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
    const QString realHome = QFileInfo(home).canonicalFilePath();
    const UserTraces user{home, realHome, m.ShortUsername};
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
