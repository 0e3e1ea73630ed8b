#include "platform/system/CrashWindowLauncher.h"

#include "platform/system/CrashReportFile.h"

#include <QFile>

#include <algorithm>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The command, made by Prepare and only read afterwards.
struct Command {
    QByteArray Program;
    QList<QByteArray> Arguments;
    QList<QByteArray> Environment;
    std::vector<char*> Argv; // Program, Arguments, the report's slot, none
    std::vector<char*> Envp; // empty: the process's own
    size_t ReportSlot = 0;
    int HighestFile = 1024; // files above the standard three, closed one by one where need be
};

Command* gCommand = nullptr;

void CloseAllButStandardFiles(int highest)
{
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, 3U, ~0U, 0U) == 0) return;
#endif
    for (int fd = 3; fd <= highest; ++fd) ::close(fd);
}

} // namespace

namespace CrashWindowLauncher {

void Prepare(const QString& program, const QStringList& arguments, const QList<QByteArray>& environment)
{
    auto* command = new Command;
    command->Program = QFile::encodeName(program);
    for (const QString& argument : arguments) command->Arguments << argument.toLocal8Bit();
    command->Environment = environment;
    command->Argv.push_back(command->Program.data());
    for (QByteArray& argument : command->Arguments) command->Argv.push_back(argument.data());
    command->ReportSlot = command->Argv.size();
    command->Argv.push_back(nullptr);
    command->Argv.push_back(nullptr);
    if (!command->Environment.isEmpty()) {
        for (QByteArray& variable : command->Environment) command->Envp.push_back(variable.data());
        command->Envp.push_back(nullptr);
    }
    command->HighestFile = static_cast<int>(std::clamp<long>(::sysconf(_SC_OPEN_MAX), 1024, 65536));
    // Kept to the end of the process, for a crash while it ends; one that is
    // replaced goes at once, since nothing can have crashed yet.
    Command* replaced = gCommand;
    gCommand = command;
    delete replaced;
}

bool StartForWrittenReport()
{
    Command* command = gCommand;
    const char* path = CrashReportFile::WrittenPath();
    const int inMemory = *path ? -1 : CrashReportFile::WrittenInMemory();
    if (!command || (!*path && inMemory < 0)) return false;
    command->Argv[command->ReportSlot] = const_cast<char*>(*path ? path : kReportOnStandardInput);
    // A bare clone: unlike fork(), it runs no fork handlers.
    const long pid = ::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
    if (pid < 0) return false;
    if (pid == 0) {
        // The handler's signal is blocked here, and exec keeps the mask.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (inMemory >= 0) {
            ::dup2(inMemory, STDIN_FILENO);
            ::lseek(STDIN_FILENO, 0, SEEK_SET);
        }
        CloseAllButStandardFiles(command->HighestFile);
        ::execve(command->Program.constData(), command->Argv.data(),
                 command->Envp.empty() ? environ : command->Envp.data());
        ::_exit(127);
    }
    return true;
}

} // namespace CrashWindowLauncher
