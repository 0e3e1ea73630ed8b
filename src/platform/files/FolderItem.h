#pragma once
// A reference to a file or folder by its path. The item need not exist: a
// FolderItem names where something is or would be, and each question about it
// asks the file system anew.
#include <QImage>
#include <QString>
#include <memory>

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

class FolderItem {
public:
    // The three text forms a path can be given in.
    enum class PathMode { Native, Shell, URL };

    // An item for an absolute native path (cleaned of "." and ".." and doubled
    // separators). An empty path gives an item without path that exists nowhere.
    explicit FolderItem(const QString& nativePath);

    // An item from a path text in the given form; UnsupportedFormatException
    // when the text is not a path of that form (a relative path, a URL of
    // another scheme, a NUL character).
    static FolderItemPtr FromPath(const QString& text, PathMode mode);

    // The item of that name in this folder, whether or not it exists; nullptr
    // when no such name can be formed (empty, ".", "..", a separator or NUL).
    // Links are followed by the operations themselves, so followAliases only
    // documents the caller's wish.
    FolderItemPtr Child(const QString& name, bool followAliases = true) const;

    // The containing folder; nullptr for the root and for an item without path.
    FolderItemPtr Parent() const;

    // Present on disk (a dangling link counts: something occupies the name).
    bool Exists() const;
    // A folder, following links.
    bool Directory() const;
    // An ordinary file, following links: no folder, device, pipe or socket.
    bool IsRegularFile() const;
    // A link itself, not followed.
    bool IsAlias() const;
    // The item a chain of links ends at: the path with every link on it
    // followed, a folder's as well as the last name's (LinkWalk::End); the
    // end need not exist, nor a folder on the way when only names follow it.
    // IOException for a link that another user made in a folder others may
    // write to (AccessDenied), for a "." or ".." beneath a
    // missing folder (DestDoesNotExist) or a file (FileNotFound), where the
    // system too would fail, and when the chain loops or is longer than the
    // system follows.
    FolderItemPtr FinalTarget() const;
    // Whether the current user may read or write it, following links.
    bool IsReadable() const;
    bool IsWriteable() const;

    QString Name() const;
    QString DisplayName() const;
    QString NativePath() const { return mPath; }
    // "file:///..." with percent-encoding.
    QString URLPath() const;
    // The native path with every character a shell would read specially escaped by "\".
    QString ShellPath() const;

    qint64 Length() const;

    // User and group names of the owner ("" when the item does not exist; the
    // number as text when the system has no name for it).
    QString Owner() const;
    QString Group() const;
    // The permission bits (mode & 07777); 0 when the item does not exist.
    qint64 Permissions() const;
    // Setters raise IOException when the system refuses.
    void SetOwner(const QString& name);
    void SetGroup(const QString& name);
    void SetPermissions(qint64 bits);

    // Copies this file to dest (into it, when dest is an existing folder).
    // IOException when this is not a readable file, the target exists, or the
    // copy fails; a partly written target is removed.
    void CopyTo(const FolderItemPtr& dest) const;
    // Removes the file, link or empty folder; IOException on failure.
    void Remove();
    // Creates this folder; IOException on failure.
    void CreateAsFolder();
    // Moves this item over target in one step (rename); target is replaced
    // atomically. Both must be on the same volume. IOException on failure.
    void MoveOver(const FolderItemPtr& target);
    // Makes this folder's entries durable (after a rename into it).
    void SyncFolder() const;

    // Opens the item with its system handler (a folder in the file browser);
    // false when the system refused.
    bool Open(bool activate = true) const;

    // Save-info data: a text from which FromSaveInfo finds this item again.
    // Mode 1 stores the path relative to relativeTo's folder (with the
    // absolute path as a second chance); mode 0 stores the absolute path only.
    QString GetSaveInfo(const FolderItemPtr& relativeTo, int mode) const;
    // The item that save-info data names, resolved against the folder of
    // relativeTo (the running executable when nullptr); nullptr for data that
    // is not save-info data.
    static FolderItemPtr FromSaveInfo(const QString& data, const FolderItemPtr& relativeTo = nullptr);

private:
    QString mPath;
};

// The system's icon for an existing item at the given width; a null image
// when the item does not exist or no GUI application is running.
QImage SystemIcon(const FolderItem& item, int width);

// The running program file: QCoreApplication::applicationFilePath(), else
// /proc/self/exe; a test's program folder when one is installed.
FolderItemPtr ExecutableFile();

class ExecutableFileSource {
public:
    virtual ~ExecutableFileSource() = default;
    virtual FolderItemPtr ExecutableFile() = 0;
};

// Installs a source (not owned); nullptr restores the running program's. Answers the previous one.
ExecutableFileSource* SetExecutableFileSource(ExecutableFileSource* source);
