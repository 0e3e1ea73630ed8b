/*
 * Answers the system facts: the kernel release from uname, a version triple parsed from it, the
 * distribution's name from os-release and the locale's character set. MajorVersion, MinorVersion
 * and BuildNumber each call uname and parse again, so they share no state. The parsing of release
 * and os-release text lives in functions that take the text, so they can run on given strings.
 */
#include "platform/system/SystemInfo.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <langinfo.h>
#include <locale.h>
#include <sys/utsname.h>

namespace SystemInfo {

QString KernelRelease()
{
    struct utsname names {};
    // A failing uname gives the empty text, which the triple reads as 0, 0, 0.
    if (uname(&names) != 0) return QString();
    return QString::fromLocal8Bit(names.release);
}

void VersionTripleFromRelease(const QString& release, int& major, int& minor, int& build)
{
    major = minor = build = 0;
    // Only leading digits count: "6.1.0-18-amd64" gives 6, 1, 0. "5.15" gives 5, 15, 0, because an
    // absent group captures empty text, which toInt reads as 0.
    static const QRegularExpression leading(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = leading.match(release);
    if (!m.hasMatch()) return;
    major = m.captured(1).toInt();
    minor = m.captured(2).toInt();
    build = m.captured(3).toInt();
}

int MajorVersion()
{
    int major, minor, build;
    VersionTripleFromRelease(KernelRelease(), major, minor, build);
    return major;
}

int MinorVersion()
{
    int major, minor, build;
    VersionTripleFromRelease(KernelRelease(), major, minor, build);
    return minor;
}

int BuildNumber()
{
    int major, minor, build;
    VersionTripleFromRelease(KernelRelease(), major, minor, build);
    return build;
}

QString OSNameFromOSRelease(const QString& osReleaseText)
{
    QString pretty, name, version;
    for (const QString& raw : osReleaseText.split(u'\n')) {
        const QString line = raw.trimmed();
        const qsizetype eq = line.indexOf(u'=');
        // Comment lines and lines with no key before "=" are skipped. A later line with the same
        // key overwrites an earlier one.
        if (line.startsWith(u'#') || eq <= 0) continue;
        const QString key = line.left(eq);
        QString value = line.mid(eq + 1);
        // Outer quotes are removed only when both ends carry the same kind, single or double.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        QString unescaped;
        for (qsizetype i = 0; i < value.size(); ++i) {
            // A backslash keeps the character after it, so a \" becomes a plain quote. A lone
            // backslash at the end is kept.
            if (value[i] == u'\\' && i + 1 < value.size()) ++i;
            unescaped += value[i];
        }
        if (key == u"PRETTY_NAME")
            pretty = unescaped;
        else if (key == u"NAME")
            name = unescaped;
        else if (key == u"VERSION")
            version = unescaped;
    }
    if (!pretty.isEmpty()) return pretty;
    if (!name.isEmpty()) return version.isEmpty() ? name : name + u' ' + version;
    return QString();
}

QString OSName()
{
    // /etc is tried before /usr/lib, and a file that yields no name moves on to the next.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly)) continue;
        QString name = OSNameFromOSRelease(QString::fromUtf8(file.readAll()));
        if (!name.isEmpty()) return name;
    }
    return QStringLiteral("Linux");
}

QString CodePage()
{
    // A locale object of its own, so the answer follows the environment
    // whatever setlocale() the program has (or has not) called.
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    // The C locale stands in when the environment names a locale that cannot be loaded.
    if (!locale) locale = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    if (!locale) return QStringLiteral("ANSI_X3.4-1968");
    QString codeset = QString::fromLatin1(nl_langinfo_l(CODESET, locale));
    // The codeset text belongs to the locale, so it is copied into the QString before freelocale.
    freelocale(locale);
    return codeset;
}

} // namespace SystemInfo
