#pragma once
// A folder held by a descriptor, so that everything done in it after it was
// reached happens in that very folder: in a folder others may write to, or
// below one, a name looked up again could lead elsewhere by then. The path
// it was reached by is kept for messages only.
#include "platform/files/AccessLists.h"
#include "platform/files/FileIdentity.h"
#include "platform/files/FolderItem.h"

#include <QString>

#include <memory>
#include <sys/types.h>

class HeldFolder;
using HeldFolderPtr = std::shared_ptr<const HeldFolder>;

// What a name in a held folder held at one look, a link not followed.
struct NameLook {
    bool Exists = false;
    FileIdentity Identity;
    bool IsLink = false;
    bool IsDirectory = false;
    bool IsRegularFile = false;
    uid_t Owner = 0;
    gid_t Group = 0;
    mode_t Permissions = 0; // mode & 07777
    nlink_t Names = 0;      // how many names the file has
    double Modified = 0;    // seconds since 1970
    bool Writeable = false; // whether this user may write the very file looked at
    // A regular file's own access list; empty for none.
    AccessLists::AccessList AccessList;
    // Whether that list was read (HeldFolder::ListRead). Without /proc, a
    // file held only by a descriptor that holds it reads none, nor where the
    // system refused to read it.
    bool AccessListKnown = false;
};

class HeldFolder {
public:
    // Takes over fd, a descriptor of the folder reached by path.
    HeldFolder(int fd, QString path);
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    // The folder at path, links followed as the system follows them: for a
    // folder the program chose itself. IOException when it is no folder.
    static HeldFolderPtr Open(const QString& path);

    int Descriptor() const { return mFd; }
    QString Path() const { return mPath; }
    FileIdentity Identity() const { return mIdentity; }
    // The path of a name in it, for messages and the file-fault seam.
    QString PathOf(const QString& name) const;
    FolderItemPtr Item(const QString& name) const;

    // How a look reads a regular file's access list. Closing any descriptor
    // of a file but one that only holds it (O_PATH) drops every lock this
    // process has on it, SQLite's among them; such a descriptor reads a list
    // only through /proc.
    enum class ListRead {
        WhereHeld,     // only through the descriptor that holds the file: unknown without /proc
        EvenByOpening, // without /proc, a regular file is opened for reading to read it
    };
    // One look at the name: everything in the answer is of the one file the
    // name held then, through one descriptor. The file-fault seam sees it as
    // Step::Look.
    NameLook Look(const QString& name, ListRead list = ListRead::WhereHeld) const;
    // Whether this user may make files in the folder (write and search it),
    // asked of the folder held.
    bool MayMakeFiles() const;
    // The list this folder hands down to the files created in it; empty for
    // none. IOException when it cannot be read.
    AccessLists::AccessList DefaultAccessList() const;
    // What the name holds now, a link not followed; unknown for nothing.
    FileIdentity IdentityOf(const QString& name) const;
    // Removes the name while it still holds the file of that identity;
    // answers whether it did.
    bool RemoveIfStill(const QString& name, const FileIdentity& identity) const;
    // Removes the name, whatever file it holds (no folder); answers whether it did.
    bool Remove(const QString& name) const;
    // Renames from over to, both in this folder, in one step. IOException on failure.
    void Rename(const QString& from, const QString& to) const;
    // Makes the folder's entries durable (after a rename into it).
    void Sync() const;
    // A descriptor for reading the folder's entries, the caller's to close;
    // -1 when this user may not read it.
    int OpenForListing() const;

private:
    int mFd = -1;
    QString mPath;
    FileIdentity mIdentity;
};
