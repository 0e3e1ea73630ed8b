// Put into the real program (LD_PRELOAD) by a test: as the program ends, it
// says on the standard error stream which runtime folder GLib gives the
// libraries the program loaded, the one GLib found the first time it was
// asked. The program ends through _exit(), which this takes over.
#include <dlfcn.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" [[noreturn]] void _exit(int status)
{
    using RuntimeFolder = const char* (*)();
    const auto ask = reinterpret_cast<RuntimeFolder>(::dlsym(RTLD_DEFAULT, "g_get_user_runtime_dir"));
    const char* folder = ask ? ask() : nullptr;
    ::dprintf(STDERR_FILENO, "GLib's runtime folder: %s\n", folder ? folder : "(GLib not loaded)");
    ::syscall(SYS_exit_group, status);
    __builtin_unreachable();
}
