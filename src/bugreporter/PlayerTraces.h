#pragma once
// What gives the player away in a path or in a text sent to the maker, and the
// rules that write it out: the home folder as "~", the login name as "--". The
// system profile's paths and every crash text go through them.
#include <QString>

namespace BugReporter {

// What a name or a field that would name the user holds instead.
inline const QString kNeutralProfileValue = QStringLiteral("--");

// The home folder as the environment names it and as it really is (a home
// reached through a link), and the login name, which also stands in paths
// outside home (removable media, a data folder elsewhere, "/tmp/runtime-zed").
struct UserTraces {
    QString Home;
    QString RealHome;
    QString LoginName;
};

// The traces of the user with this home and login: the home's real form is
// asked of the file system.
UserTraces TracesOf(const QString& home, const QString& loginName);
// The running player's: the home the environment names, the login name of
// the effective user.
UserTraces PlayerTraces();

// The path with the home folder, in either form, written as "~" where the
// path begins with it, and every folder or file name that is the login name
// written as "--"; names that merely contain it stay.
QString AnonymousPath(const QString& path, const UserTraces& user);

// A file or folder name with the login name written as "--" where it is the
// whole name or a part of it between characters that are no letter or digit
// ("runtime-zed", "Games (zed)"); "zedd" and "lazed" stay.
QString AnonymousName(const QString& name, const UserTraces& user);

// The text with the home folder, in either form, written as "~" wherever it
// appears (not where it merely begins a longer name: "/home/zedd"), and, in
// each line that holds a path, every part between its slashes (and before the
// first, after the last) as AnonymousName gives it.
QString AnonymousText(const QString& text, const UserTraces& user);

} // namespace BugReporter
