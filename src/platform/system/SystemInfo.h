#pragma once
// What the system says about itself. The framework's Windows figures have
// these Linux counterparts: the version triple is read from the kernel
// release, the system's name is the distribution's, and the code page is the
// character set of the user's locale.
#include <QString>

namespace SystemInfo {

// The kernel release as uname(2) gives it ("6.1.0-18-amd64").
QString KernelRelease();

// The first three numbers of the kernel release, each 0 when missing
// ("6.1.0-18-amd64" gives 6, 1 and 0).
int MajorVersion();
int MinorVersion();
int BuildNumber();

// The distribution's name from os-release (PRETTY_NAME, else NAME and
// VERSION), or "Linux" when the system has no such file.
QString OSName();

// The character set of the user's locale (nl_langinfo(CODESET) under the
// environment's LC_ALL / LC_CTYPE / LANG), such as "UTF-8" or "ISO-8859-15";
// "ANSI_X3.4-1968" (ASCII) for the C locale.
QString CodePage();

// Reads an os-release text: PRETTY_NAME, else NAME and VERSION joined by a
// blank, else the empty text. Quotes and escapes are undone.
QString OSNameFromOSRelease(const QString& osReleaseText);

// The first three numbers of a release text such as "6.1.0-18-amd64".
void VersionTripleFromRelease(const QString& release, int& major, int& minor, int& build);

} // namespace SystemInfo
