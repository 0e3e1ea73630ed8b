#include "bugreporter/PlayerTraces.h"

#include "platform/files/FileOwners.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include <unistd.h>

namespace BugReporter {

namespace {

// The home in each of its forms, without trailing slashes, the longer first
// (one may lie inside the other). A home of "/" (or none) would turn every
// path into one under "~".
QStringList HomeForms(const UserTraces& user)
{
    QStringList forms;
    for (QString home : {user.Home, user.RealHome}) {
        while (home.size() > 1 && home.endsWith(u'/')) home.chop(1);
        if (home.size() > 1 && !forms.contains(home)) forms << home;
    }
    std::sort(forms.begin(), forms.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return forms;
}

// The names of the path, between its slashes, each as the rule gives it.
QString EachName(const QString& path, QString (*rule)(const QString& name, const QString& login), const QString& login)
{
    if (login.isEmpty()) return path;
    QStringList names = path.split(u'/');
    for (QString& name : names) name = rule(name, login);
    return names.join(u'/');
}

QString WholeNameWithoutLogin(const QString& name, const QString& login)
{
    return name == login ? kNeutralProfileValue : name;
}

QString NameWithoutLogin(const QString& name, const QString& login)
{
    if (login.isEmpty()) return name;
    const auto alone = [&](qsizetype at) {
        const qsizetype end = at + login.size();
        return (at == 0 || !name.at(at - 1).isLetterOrNumber())
               && (end == name.size() || !name.at(end).isLetterOrNumber());
    };
    QString result;
    qsizetype from = 0;
    for (qsizetype at = name.indexOf(login); at >= 0; at = name.indexOf(login, at + 1)) {
        if (at < from || !alone(at)) continue;
        result += QStringView(name).mid(from, at - from);
        result += kNeutralProfileValue;
        from = at + login.size();
    }
    result += QStringView(name).mid(from);
    return result;
}

// Characters a name goes on with: a home followed by one is only the start of
// a longer name. A home preceded by one (or by ".") lies inside another path.
bool ContinuesName(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'-'; }

QString WithHomeAsTilde(const QString& text, const QStringList& forms)
{
    QString result;
    result.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const QStringView rest = QStringView(text).mid(at);
        const bool begins = at == 0 || !(ContinuesName(text.at(at - 1)) || text.at(at - 1) == u'.');
        const auto home = std::find_if(forms.begin(), forms.end(), [&](const QString& form) {
            return begins && rest.startsWith(form)
                   && (rest.size() == form.size() || !ContinuesName(rest.at(form.size())));
        });
        if (home != forms.end()) {
            result += u'~';
            at += home->size();
        } else {
            result += text.at(at++);
        }
    }
    return result;
}

} // namespace

UserTraces TracesOf(const QString& home, const QString& loginName)
{
    return {home, home.isEmpty() ? QString() : QFileInfo(home).canonicalFilePath(), loginName};
}

UserTraces PlayerTraces() { return TracesOf(QDir::homePath(), FileOwners::UserName(::geteuid())); }

QString AnonymousPath(const QString& path, const UserTraces& user)
{
    QString result = path;
    for (const QString& home : HomeForms(user)) {
        if (path == home || path.startsWith(home + u'/')) {
            result = u'~' + path.mid(home.size());
            break;
        }
    }
    return EachName(result, WholeNameWithoutLogin, user.LoginName);
}

QString AnonymousName(const QString& name, const UserTraces& user) { return NameWithoutLogin(name, user.LoginName); }

QString AnonymousText(const QString& text, const UserTraces& user)
{
    QStringList lines = WithHomeAsTilde(text, HomeForms(user)).split(u'\n');
    for (QString& line : lines)
        if (line.contains(u'/')) line = EachName(line, NameWithoutLogin, user.LoginName);
    return lines.join(u'\n');
}

} // namespace BugReporter
