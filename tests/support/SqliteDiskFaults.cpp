/*
 * Wraps SQLite's unix VFS and makes the wrapper the default, forwarding every file and system step
 * to unix except where the current fault refuses it. Each open file is one block: a File header
 * followed by unix's own file structure, so szOsFile is the sum of both. Write, ShmMap and Open
 * read the fault on each call, so Set reaches connections already open, and under Fault::None
 * every step just forwards.
 */
#include "support/SqliteDiskFaults.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

using Fault = SqliteDiskFaults::Fault;

// Atomic, as Set may change it while any connection is reading it.
std::atomic<Fault> gFault = Fault::None;

// Found by name each time, so it is still unix after ours has become the default.
sqlite3_vfs* System() { return sqlite3_vfs_find("unix"); }

// A file of ours: the system's own follows it in the same block.
struct File {
    sqlite3_file Base;
    char* Name; // the main database's name, for its index beside it; nullptr for other files
    // Base must stay first so that SQLite's sqlite3_file* casts to File*; this + 1 is the first
    // byte past the header, where unix's file lives.
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
sqlite3_file* RealOf(sqlite3_file* file) { return Of(file)->Real(); }

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

int Close(sqlite3_file* file)
{
    // Name was strdup'd in Open or is nullptr, and free(nullptr) does nothing.
    std::free(Of(file)->Name);
    return RealOf(file)->pMethods->xClose(RealOf(file));
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return RealOf(file)->pMethods->xRead(RealOf(file), buffer, amount, offset);
}

// On a full disk, only what a file already holds can be written over.
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* real = RealOf(file);
    sqlite3_int64 size = 0;
    // Example: in a 4096-byte file, a 96-byte write at offset 4000 fits and one at 4001 does not;
    // a size that cannot be read refuses the write too.
    if (gFault == Fault::Full && (real->pMethods->xFileSize(real, &size) != SQLITE_OK || offset + amount > size))
        return SQLITE_FULL;
    return real->pMethods->xWrite(real, buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) { return RealOf(file)->pMethods->xTruncate(RealOf(file), size); }
int Sync(sqlite3_file* file, int flags) { return RealOf(file)->pMethods->xSync(RealOf(file), flags); }
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return RealOf(file)->pMethods->xFileSize(RealOf(file), size); }
int Lock(sqlite3_file* file, int level) { return RealOf(file)->pMethods->xLock(RealOf(file), level); }
int Unlock(sqlite3_file* file, int level) { return RealOf(file)->pMethods->xUnlock(RealOf(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out)
{
    return RealOf(file)->pMethods->xCheckReservedLock(RealOf(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg)
{
    return RealOf(file)->pMethods->xFileControl(RealOf(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return RealOf(file)->pMethods->xSectorSize(RealOf(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return RealOf(file)->pMethods->xDeviceCharacteristics(RealOf(file)); }

// The index beside a store: where nothing new can be made, it is not made;
// on a full disk it is opened (and cut short, as SQLite's first connection
// does) but never grown.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out)
{
    sqlite3_file* real = RealOf(file);
    const char* name = Of(file)->Name;
    // The index counts as new when the store's -shm file does not exist yet; files other than the
    // main database carry no name and are not refused here.
    if (gFault == Fault::NoNewFiles && name && !Exists(std::string(name) + "-shm")) return SQLITE_CANTOPEN;
    if (gFault != Fault::Full) return real->pMethods->xShmMap(real, region, size, extend, out);
    // Asked with extend 0, the system maps only regions the index already has; a null region where
    // growth was wanted becomes SQLITE_IOERR_SHMSIZE.
    const int rc = real->pMethods->xShmMap(real, region, size, 0, out);
    return rc == SQLITE_OK && !*out && extend ? SQLITE_IOERR_SHMSIZE : rc;
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    return RealOf(file)->pMethods->xShmLock(RealOf(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { RealOf(file)->pMethods->xShmBarrier(RealOf(file)); }
int ShmUnmap(sqlite3_file* file, int remove) { return RealOf(file)->pMethods->xShmUnmap(RealOf(file), remove); }
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    return RealOf(file)->pMethods->xFetch(RealOf(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    return RealOf(file)->pMethods->xUnfetch(RealOf(file), offset, page);
}

// Version 3, so SQLite uses the shared-memory and mapping entries too; all but Close, Write and
// ShmMap only forward.
const sqlite3_io_methods Methods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    File* ours = Of(file);
    // Cleared first: SQLite closes a file only when pMethods is set, so a refused or failed open
    // leaves nothing to close.
    ours->Base.pMethods = nullptr;
    ours->Name = nullptr;
    // A null name is a temporary file and is not refused; an existing file, or one opened without
    // SQLITE_OPEN_CREATE, opens as usual.
    if (gFault == Fault::NoNewFiles && name && (flags & SQLITE_OPEN_CREATE) && !Exists(name)) return SQLITE_CANTOPEN;
    sqlite3_file* real = ours->Real();
    const int rc = System()->xOpen(System(), name, real, flags, outFlags);
    // Unix opened nothing, so ours keeps no methods and passes on its code.
    if (!real->pMethods) return rc;
    ours->Base.pMethods = &Methods;
    if (name && (flags & SQLITE_OPEN_MAIN_DB)) ours->Name = strdup(name);
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int sync) { return System()->xDelete(System(), name, sync); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return System()->xAccess(System(), name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return System()->xFullPathname(System(), name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return System()->xDlOpen(System(), name); }
void DlError(sqlite3_vfs*, int size, char* out) { System()->xDlError(System(), size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return System()->xDlSym(System(), handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) { System()->xDlClose(System(), handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return System()->xRandomness(System(), size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return System()->xSleep(System(), microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return System()->xCurrentTime(System(), out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return System()->xGetLastError(System(), size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return System()->xCurrentTimeInt64(System(), out); }

// Never destroyed: a connection opened through it may outlive every test.
sqlite3_vfs& Ours()
{
    // iVersion 2 covers the entries filled in, up to xCurrentTimeInt64; szOsFile reserves the
    // header plus unix's file.
    static sqlite3_vfs* vfs = [] {
        auto* made = new sqlite3_vfs{};
        made->iVersion = 2;
        made->szOsFile = int(sizeof(File)) + System()->szOsFile;
        made->mxPathname = System()->mxPathname;
        made->zName = "quillmere-disk-faults";
        made->xOpen = Open;
        made->xDelete = Delete;
        made->xAccess = Access;
        made->xFullPathname = FullPathname;
        made->xDlOpen = DlOpen;
        made->xDlError = DlError;
        made->xDlSym = DlSym;
        made->xDlClose = DlClose;
        made->xRandomness = Randomness;
        made->xSleep = Sleep;
        made->xCurrentTime = CurrentTime;
        made->xGetLastError = GetLastError;
        made->xCurrentTimeInt64 = CurrentTimeInt64;
        return made;
    }();
    return *vfs;
}

} // namespace

SqliteDiskFaults::SqliteDiskFaults(Fault fault)
{
    Set(fault);
    // Registered as the default, so connections opened without naming a VFS use it.
    sqlite3_vfs_register(&Ours(), 1);
}

SqliteDiskFaults::~SqliteDiskFaults()
{
    Set(Fault::None);
    // Makes unix the default again; ours stays registered for connections still on it.
    sqlite3_vfs_register(System(), 1);
}

void SqliteDiskFaults::Set(Fault fault) { gFault = fault; }
