/*
 * Turns C library errno values into the framework's error codes and IOExceptions, and lets tests
 * fail chosen file steps. CheckInjectedFault and InjectedErrno ask whichever FileFaults the
 * replaceable service currently holds; SetFileFaults swaps it, and by default the NoFaults object
 * answers 0 for every step.
 */
#include "platform/files/IOErrors.h"

#include "platform/runtime/ReplaceableService.h"

#include <cerrno>
#include <cstring>

namespace IOErrors {

namespace {

class NoFaults final : public FileFaults {
public:
    int ErrnoFor(Step, const QString&) override { return 0; }
};

FileFaults& RealFaults()
{
    // Built on the first call, so the default exists whenever the service first asks for it.
    static NoFaults none;
    return none;
}

ReplaceableService<FileFaults> gFaults(RealFaults);

} // namespace

qint64 ErrorNumberFromErrno(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR: return FileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: // opening a folder as a file is refused as access, like the framework does
        return AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return DiskFull;
    case EMLINK: return DirectoryFull;
    case ENOMEM: return NotEnoughMemory;
    case EBUSY:
    case ETXTBSY:
    case EEXIST:
    case ENOTEMPTY: return FileInUse;
    case ENAMETOOLONG:
    case EILSEQ:
    case ELOOP: return InvalidName;
    // Unlisted values keep their errno offset by the base: err 5 gives 1005.
    default: return kUnlistedErrnoBase + err;
    }
}

IOException FromErrno(int err)
{
    return IOException(QString::fromLocal8Bit(std::strerror(err)), ErrorNumberFromErrno(err));
}

void ThrowErrno(int err) { throw FromErrno(err); }

FileFaults* SetFileFaults(FileFaults* faults) { return gFaults.Replace(faults); }

void CheckInjectedFault(Step step, const QString& path)
{
    // A zero answer means no fault, so nothing is thrown and the step runs.
    if (const int err = InjectedErrno(step, path)) ThrowErrno(err);
}

int InjectedErrno(Step step, const QString& path) { return gFaults.Current().ErrnoFor(step, path); }

} // namespace IOErrors
