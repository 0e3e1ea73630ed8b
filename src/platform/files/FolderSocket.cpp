#include "platform/files/FolderSocket.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace FolderSocket {

namespace {

// Binds or connects in a helper process working in the folder: a bare
// clone, which, unlike fork(), runs no fork handlers; the helper makes only
// system calls that are safe in the child of a process with threads.
int InFolder(int socket, int folder, const QByteArray& name, bool bind)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || name.contains('/') || size_t(name.size()) >= sizeof address.sun_path) return EINVAL;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const auto* at = reinterpret_cast<const sockaddr*>(&address);
    const long pid = ::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
    if (pid < 0) return errno;
    if (pid == 0) {
        if (::fchdir(folder) != 0) ::_exit(errno);
        // The new file's mode comes from the helper's own umask: read and
        // write for the user alone, from the moment it exists.
        ::umask(0177);
        ::_exit((bind ? ::bind(socket, at, sizeof address) : ::connect(socket, at, sizeof address)) == 0 ? 0 : errno);
    }
    int status = 0;
    while (::waitpid(pid_t(pid), &status, 0) < 0)
        if (errno != EINTR) return ECHILD;
    return WIFEXITED(status) ? WEXITSTATUS(status) : EIO;
}

} // namespace

int Bind(int socket, const HeldFolder& folder, const QByteArray& name)
{
    return InFolder(socket, folder.Descriptor(), name, true);
}

int Connect(int socket, const HeldFolder& folder, const QByteArray& name)
{
    return InFolder(socket, folder.Descriptor(), name, false);
}

} // namespace FolderSocket
