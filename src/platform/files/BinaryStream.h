#pragma once
// A file opened for reading or writing bytes at a position. Every failure is
// an IOException carrying the framework's file error code.
#include "platform/files/AccessLists.h"
#include "platform/files/FileIdentity.h"
#include "platform/files/FolderItem.h"
#include "platform/files/HeldFolder.h"
#include "platform/files/IOErrors.h"

#include <QByteArray>
#include <memory>
#include <optional>

class BinaryStream;
using BinaryStreamPtr = std::shared_ptr<BinaryStream>;

class BinaryStream {
public:
    // Creates the file for reading and writing; with overwrite an existing
    // file is emptied, without it an existing file is an error.
    static BinaryStreamPtr Create(const FolderItemPtr& file, bool overwrite);
    // Creates a new file that nothing occupies yet, refusing an existing name
    // and a link in its place (O_CREAT|O_EXCL|O_NOFOLLOW), readable and
    // writable by the owner only. For names in shared folders. The file
    // stays locked (flock) while the stream holds it open, so that others can
    // tell a file still being written from one a killed writer left behind.
    static BinaryStreamPtr CreateExclusive(const FolderItemPtr& file);
    // The same for a name in a held folder, made in that very folder.
    static BinaryStreamPtr CreateExclusiveIn(const HeldFolderPtr& folder, const QString& name);
    // Opens an existing file. Each way of opening refuses, without waiting,
    // what is not a regular file: a folder (EISDIR), a FIFO, socket or device
    // (EPERM).
    static BinaryStreamPtr Open(const FolderItemPtr& file, bool readWrite = false);
    // Opens for reading a file that is its own and nothing else's: besides
    // what Open refuses, a symbolic link in its place (ELOOP) and a file with
    // more than one hard link (EMLINK), so another name cannot lead to a file
    // elsewhere. Checked on the opened file, so the name cannot change between
    // the check and the reading. Its folder is held, as with CreateExclusiveIn.
    static BinaryStreamPtr OpenSoleName(const FolderItemPtr& file);
    // The same for a name in a held folder, and only for the player's own
    // file: another user's is refused (EACCES), whoever put it there.
    static BinaryStreamPtr OpenOwnIn(const HeldFolderPtr& folder, const QString& name);
    // Opens an existing file for reading where a save to it would write:
    // along its links under the walk's rule (LinkWalk), then in the folder
    // the walk reached, a link at the last name not followed. Besides what
    // Open refuses, a link the rule does not follow (LinkWalk::NotFollowed).
    static BinaryStreamPtr OpenAlongLinks(const FolderItemPtr& file);

    ~BinaryStream();
    BinaryStream(const BinaryStream&) = delete;
    BinaryStream& operator=(const BinaryStream&) = delete;

    // Up to count bytes from the position; fewer at the end of the file.
    QByteArray Read(qint64 count);
    // The rest of the file from the position when it holds no more than cap
    // bytes, none when it holds more. Reads to the end, whatever size the file
    // claimed when it was looked at, and never more than cap + 1 bytes, so a
    // file that grows or is swapped for a larger one costs no more than that.
    std::optional<QByteArray> ReadWithin(qint64 cap);
    // One byte; 0 at the end of the file.
    quint8 ReadUInt8();
    // Writes the rest of this file from the position to out, a piece at a
    // time, whatever its size.
    void CopyRestTo(BinaryStream& out);
    void Write(const QByteArray& bytes);
    void WriteInt8(qint8 value);
    void WriteUInt8(quint8 value);

    qint64 BytePosition() const { return mPosition; }
    void SetBytePosition(qint64 position);
    qint64 Length() const;
    // Cuts the file to length bytes, or makes it that long, through the stream.
    void SetLength(qint64 length);
    bool EndOfFile() const { return mPosition >= Length(); }

    // Pushes what was written to the disk itself (fsync).
    void Flush();
    // Closes the file; a failure of the close itself is reported too. Closing
    // twice does nothing.
    void Close();
    bool IsOpen() const { return mFd >= 0; }

    FolderItemPtr File() const { return mFile; }

    // The owner, the group (named as FolderItem names them) and the mode of
    // the open file itself, read and set through it: whatever another process
    // does to the file's name meanwhile, they are this file's. Setting raises
    // IOException.
    QString Owner() const;
    QString Group() const;
    void SetOwner(const QString& name);
    void SetGroup(const QString& name);
    void SetPermissions(qint64 bits);
    // The same by number, for owners and groups the system has no name for.
    uid_t OwnerId() const;
    gid_t GroupId() const;
    void SetOwnerId(uid_t uid);
    void SetGroupId(gid_t gid);
    // Gives the open file this access list, or takes its own away where the
    // list is empty (AccessLists::SetAccess). A step of SetAttributes.
    void SetAccessList(const AccessLists::AccessList& list);

    // The file opened, as it was when opened; still known once closed.
    FileIdentity Identity() const { return mIdentity; }
    // How many names the open file has now: 0 once every one was removed.
    qint64 NameCount() const;
    // Gives the open file a further name, name in folder, in one step that
    // never replaces what holds that name already: the file itself, whatever
    // its other names hold by now. By the descriptor where the system allows
    // that, else by its name under /proc. Answers 0, or the errno: EEXIST
    // where the name is taken, EXDEV on another volume; ENOENT also where
    // neither way is open (no /proc) or the file has no name left.
    int LinkInto(const HeldFolder& folder, const QString& name) const;
    // Whether the name the file was opened under still names this very file
    // (in its held folder, where it has one).
    bool StillNamed() const;
    // Removes the name the file was opened under while that name still names
    // this very file, and answers whether it did: a name that another process
    // took over meanwhile (a link, a file of its own) is left alone, since it
    // is no longer this file's. IOException when the removal itself fails.
    // For a file made or opened in a held folder, the name is that folder's.
    bool RemoveOwnName();

    // The folder the file was made or opened in, held since; nullptr for a
    // file opened by its path alone. Name: its name there.
    HeldFolderPtr Folder() const { return mFolder; }
    QString Name() const { return mName; }

private:
    BinaryStream(FolderItemPtr file, int fd);
    static BinaryStreamPtr OpenWith(const FolderItemPtr& file, int flags, unsigned mode, IOErrors::Step step);
    static BinaryStreamPtr OpenIn(const HeldFolderPtr& folder, const QString& name, int flags, unsigned mode,
                                  IOErrors::Step step);
    static BinaryStreamPtr Opened(FolderItemPtr file, int fd);

    void CheckOpen() const;

    FolderItemPtr mFile;
    HeldFolderPtr mFolder;
    QString mName;
    int mFd = -1;
    FileIdentity mIdentity;
    qint64 mPosition = 0;
};
