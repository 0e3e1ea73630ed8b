#pragma once
// General functions of the library, used by every subsystem.
#include "platform/contacts/CNContact.h"
#include "platform/files/FolderItem.h"
#include "platform/values/Random.h"
#include "platform/values/Variant.h"

#include <QString>

class Thread;

namespace GlobalMethods {

// The program's shared random-number generator; empty until start-up creates it.
extern RandomPtr MasterRandom;

// The user's home folder, cached once found (start-up also stores it here).
extern FolderItemPtr xHomeStatic;

// The cached home folder; the system is asked at the first call, and again
// only while it has answered none.
FolderItemPtr UserHomeActualTPX();

// The library's one rule for reading a Boolean from a value: the empty text,
// "false", "no" and "off" (any letter case) and the number 0 are False,
// everything else True.
bool CBool(const Variant& value);

// Compares two dotted version texts on their first three numeric parts
// (missing parts count 0): 1 when a is higher, -1 when lower, else 0.
qint64 CompareVersions(const QString& a, const QString& b);

// True when the running system's version is the given one or higher.
bool IsAtLeastOSVersion(const QString& version);

// The system version "major.minor.build" (from the kernel release); without
// versionOnly the system's name, a blank and that text.
QString GetSystemVersion(bool versionOnly);

// The debug flag read once at start-up (the preference "ShowDebugMenu").
bool DebuggingEnabledTPX();

// Ends the process at once with exit code 0: no window closes, no handler
// runs, nothing is saved.
[[noreturn]] void ForceQuit();

// The product name.
QString GetBundleName();

// Whether the program runs in a sandbox container: its environment holds
// APP_SANDBOX_CONTAINER_ID. When it does, the debug log says so.
bool IsSandboxed();

// 11 for the size 0 of the font "SmallSystem" or of the default font (empty
// name); any other size unchanged.
qint64 Win32FixFontSize(const QString& fontName, qint64 size);

// The height in pixels of the text wrapped at the width in the font; the
// empty text measures as one line; a final line break adds one line.
qint64 GetGraphicsTextHeight(const QString& text, qint64 width, const QString& fontName, qint64 fontSize, bool bold);

// Not known on this platform: 0, and a line in the debug log.
qint64 GetMenuBarHeight();

// The text itself.
QString LiteralAsStringTPX(const QString& text);

// True when the text begins with the prefix, letter case ignored.
bool LeftMatchTPX(const QString& text, const QString& prefix);

// Ends a worker thread: a running one at its next yield point, a paused or
// sleeping one after waking it. A waiting thread and one that is not running
// are left alone.
void KillExternalTPX(Thread& thread);
enum class KillExternalAction { Nothing, Stop, ResumeAndStop };
// What KillExternalTPX does to a thread in that state.
KillExternalAction KillExternalActionFor(int threadState);

// The contact's first e-mail address; the empty text when it has none. A
// missing contact raises NilObjectException.
QString FirstEMailTPX(const CNContactMBSPtr& contact);

// An organisation's name; a person's name prefix, given, middle and family
// names and suffix, those not empty, joined by one blank; for any other kind
// the empty text, after "contactType was unknown." in the debug log. A
// missing contact raises NilObjectException.
QString DisplayNameTPX(const CNContactMBSPtr& contact);

} // namespace GlobalMethods
