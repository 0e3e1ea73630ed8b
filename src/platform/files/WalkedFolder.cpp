#include "platform/files/WalkedFolder.h"

#include "platform/files/IOErrors.h"
#include "platform/files/LinkRule.h"
#include "platform/files/LinkWalk.h"
#include "platform/files/LocalNames.h"

#include <cerrno>
#include <fcntl.h>

namespace WalkedFolder {

namespace {

QString ErrnoText(int err) { return IOErrors::FromErrno(err).Message; }

} // namespace

Walked Walk(const QString& path)
{
    Walked walked;
    walked.Path = path;
    // The walk starts at the root whatever it is given.
    if (!path.startsWith(u'/')) {
        walked.Refusal = QStringLiteral("it is not an absolute path");
        return walked;
    }
    try {
        const LinkWalk::Reached end = LinkWalk::Walk(path);
        walked.Path = end.Path;
        if (!end.Folder) {
            walked.Refusal = ErrnoText(end.Error ? end.Error : ENOENT);
            return walked;
        }
        // The end itself where the path ends in a name: a folder, held as
        // the walk found it, never a link put there since.
        const int fd = end.Name.isEmpty()
                           ? ::openat(end.Folder->Descriptor(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC)
                           : ::openat(end.Folder->Descriptor(), LocalNames::ToBytes(end.Name).constData(),
                                      O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            walked.Refusal = ErrnoText(errno == ELOOP ? ENOTDIR : errno);
            return walked;
        }
        walked.Folder = std::make_shared<const HeldFolder>(fd, end.Path);
    } catch (const IOException& error) {
        walked.Refusal = error.Message;
        return walked;
    }
    walked.WayStays = LinkRule::Judge().WayStays(walked.Folder->Descriptor());
    return walked;
}

QString WayRefusal() { return QStringLiteral("others may rename or replace a folder on the way to it"); }

} // namespace WalkedFolder
