/*
 * Rewrites two environment variables so that sockets in a runtime folder the program no longer
 * names stay reachable by their whole path. CarryOutOf checks that the folder was reached and the
 * way to it stays, then shares one LinkRule::Judge between the Wayland and sound-server steps.
 * Each step first checks through OwnAndStays that the entry has the expected type, belongs to the
 * effective user and stays where it is.
 */
#include "platform/runtime/SessionSockets.h"

#include "platform/files/LinkRule.h"
#include "platform/files/LocalNames.h"

#include <QByteArray>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SessionSockets {

namespace {

// What the name holds in the folder fd holds, a link not followed, where it
// is the player's and stays there; type: the kind of file it must be.
bool OwnAndStays(int folder, const char* name, mode_t type, LinkRule::Judge& judge)
{
    // entry is the named file, holder the folder holding it; EntryStays needs both.
    struct stat entry, holder;
    return ::fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 && (entry.st_mode & S_IFMT) == type
           && entry.st_uid == ::geteuid() && ::fstat(folder, &holder) == 0
           && judge.EntryStays(entry.st_uid, holder, folder);
}

void CarryWaylandDisplay(const HeldFolder& folder, LinkRule::Judge& judge)
{
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    // Only a bare name is carried: one holding '/' already names its own path.
    if (name.isEmpty() || name.contains('/')) return;
    if (!OwnAndStays(folder.Descriptor(), name.constData(), S_IFSOCK, judge)) return;
    // A bare "wayland-0", for example, becomes the folder's path followed by that name.
    qputenv("WAYLAND_DISPLAY", LocalNames::ToBytes(folder.PathOf(LocalNames::FromBytes(name))));
}

void CarrySoundServer(const HeldFolder& folder, LinkRule::Judge& judge)
{
    // A sound server the player named already is left as it is.
    if (qEnvironmentVariableIsSet("PULSE_SERVER")) return;
    if (!OwnAndStays(folder.Descriptor(), "pulse", S_IFDIR, judge)) return;
    const int pulse = ::openat(folder.Descriptor(), "pulse", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (pulse < 0) return;
    const HeldFolder held(pulse, folder.PathOf(QStringLiteral("pulse")));
    // The socket is checked through the opened pulse descriptor, so it is the folder just checked
    // that holds it.
    if (!OwnAndStays(pulse, "native", S_IFSOCK, judge)) return;
    qputenv("PULSE_SERVER", "unix:" + LocalNames::ToBytes(held.PathOf(QStringLiteral("native"))));
}

} // namespace

void CarryOutOf(const RuntimeFolder::Judged& folder)
{
    // Without a reached folder, or with a way to it that could change, nothing is carried.
    if (!folder.Folder || !folder.WayStays) return;
    LinkRule::Judge judge;
    CarryWaylandDisplay(*folder.Folder, judge);
    CarrySoundServer(*folder.Folder, judge);
}

} // namespace SessionSockets
