#pragma once
// POSIX access control lists as the system keeps them in a file's extended
// attributes: a file's own ("access") list, and the one a folder hands down
// to what is created in it ("default"). Read and set through descriptors, so
// that they are those of the very file held. A file system without them
// reads as having none, and taking a list away there is no error.
#include <QByteArray>

#include <sys/types.h>
#include <vector>

namespace AccessLists {

enum Tag : quint16 { UserObj = 0x01, User = 0x02, GroupObj = 0x04, Group = 0x08, Mask = 0x10, Other = 0x20 };

struct Entry {
    quint16 Tag = 0;
    quint16 Permissions = 0; // read 4, write 2, execute 1
    quint32 Id = 0;          // the named user's or group's
    bool operator==(const Entry&) const = default;
};

// In the system's order; empty for none, where the mode bits alone decide.
using AccessList = std::vector<Entry>;

// A file's access as a whole: its list and its permission bits (& 0777).
struct Access {
    AccessList List;
    mode_t Mode = 0;
    bool operator==(const Access&) const = default;
};

// The list as the attribute stores it.
QByteArray Encode(const AccessList& list);

// Whether this process reaches its descriptors by their names in /proc,
// the only way to read the list of a regular file held by a descriptor
// opened only to hold it (O_PATH). A sandbox may have no /proc.
bool ReadThroughProc();

// The list of the file fd holds, by a descriptor opened for reading or
// writing, or by one that only holds it (O_PATH): a folder always, a
// regular file only where ReadThroughProc (else EBADF). IOException when it
// cannot be read.
AccessList AccessOf(int fd);
// The default list of the folder fd holds, by any descriptor of it.
AccessList DefaultOf(int fd);
// Gives the file fd holds (opened for reading or writing) this list, or
// takes its list away where the list is empty. IOException on failure.
void SetAccess(int fd, const AccessList& list);

// What open() with mode gives a new file in a folder with this default list
// (empty: none) under this umask: the list handed down with the mode applied
// to it (the umask does not count then), or mode less the umask.
Access Created(const AccessList& folderDefault, mode_t mode, mode_t umask);
// The list with the owner's entry at most read and write and the mask (the
// group's entry without one) and others' entry cleared: what a file may hold
// before its final mode restores them, so that it opens to no one meanwhile.
AccessList Narrowed(AccessList list);
// The bits that the owner, the file's group and others have under access,
// named users and groups aside: the mode, the group's limited by the mask.
mode_t PlainBits(const Access& access);

} // namespace AccessLists
