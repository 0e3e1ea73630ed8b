#pragma once
// File-system failures as the framework reports them: an IOException whose
// ErrorNumber is one of the framework's file error codes, translated from the
// C library's errno. Also a hook through which tests make a chosen file step
// fail, for failures a test cannot provoke for real (a full disk, an I/O error,
// a read-only folder while running as root).
#include "platform/runtime/Exceptions.h"

#include <QString>

namespace IOErrors {

// The framework's codes for file-system errors.
enum Code : qint64 {
    NoHandlingApplication = 31,
    AccessDeniedByPermissions = -5000,
    DirectoryFull = -33,
    DiskFull = -34,
    DestDoesNotExist = 100,
    FileNotFound = 101,
    AccessDenied = 102,
    NotEnoughMemory = 103,
    FileInUse = 104,
    InvalidName = 105,
};

// Errors outside the framework's list keep their errno, moved past the
// framework's numbers so they never read as one of them.
constexpr qint64 kUnlistedErrnoBase = 1000;

// The framework's code for an errno value.
qint64 ErrorNumberFromErrno(int err);

// An IOException for err: the framework's code and the system's description.
IOException FromErrno(int err);
[[noreturn]] void ThrowErrno(int err);

// The file steps a test can make fail. Walk is each step a walk along a
// path takes (the path so far); Look, one look at a name before a file takes
// its place.
enum class Step {
    Open,
    Create,
    Write,
    Flush,
    Close,
    Copy,
    Rename,
    Remove,
    SetAttributes,
    RenameNoReplace,
    Link,
    Walk,
    Look
};

// The faults made to happen; the system's own make none.
class FileFaults {
public:
    virtual ~FileFaults() = default;
    // Answers the errno to fail with, or 0 to let the step run.
    virtual int ErrnoFor(Step step, const QString& path) = 0;
};

// Installs faults (not owned); nullptr restores none. Answers the previous ones.
FileFaults* SetFileFaults(FileFaults* faults);

// Throws the injected error for this step and path, if the faults ask for one.
void CheckInjectedFault(Step step, const QString& path);
// The injected errno for this step and path, or 0: for steps that answer an errno.
int InjectedErrno(Step step, const QString& path);

} // namespace IOErrors
