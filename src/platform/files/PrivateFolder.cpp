#include "platform/files/PrivateFolder.h"

#include "platform/files/LocalNames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFolder {

HeldFolderPtr Hold(const HeldFolder& parent, const QString& name)
{
    const QByteArray bytes = LocalNames::ToBytes(name);
    if (bytes.isEmpty() || bytes.contains('/')) return nullptr;
    if (::mkdirat(parent.Descriptor(), bytes.constData(), 0700) != 0 && errno != EEXIST) return nullptr;
    // Judged and narrowed through one descriptor of the folder itself, never
    // a link in its place, so the mode changed is the mode of the folder judged.
    const int fd = ::openat(parent.Descriptor(), bytes.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return nullptr;
    auto folder = std::make_shared<const HeldFolder>(fd, parent.PathOf(name));
    struct stat info;
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) return nullptr;
    if ((info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) return nullptr;
    return folder;
}

} // namespace PrivateFolder
