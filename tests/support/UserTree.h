#pragma once
// A scratch tree in /tmp that an ordinary user may walk (the tests' own
// scratch folders are root's alone), holding folders, files, links and
// sockets of the owners and modes a test gives them: a player's things and
// what another user planted beside them. Only root can give them away.
#include "support/LocalSockets.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

class UserTree {
public:
    explicit UserTree(const char* name = "quillmere-tree")
        : mDir(QStringLiteral("/tmp/%1-XXXXXX").arg(QLatin1String(name)))
    {
        ::chmod(Native(mDir.path()).constData(), 0755);
    }

    bool Valid() const { return mDir.isValid(); }
    QString Path(const QString& relative) const { return mDir.filePath(relative); }

    static QByteArray Native(const QString& path) { return QFile::encodeName(path); }

    // Each answers whether it was made so.
    bool Folder(const QString& relative, uid_t owner, gid_t group, mode_t mode) const
    {
        const QByteArray path = Native(Path(relative));
        return QDir().mkpath(Path(relative)) && ::chown(path.constData(), owner, group) == 0
               && ::chmod(path.constData(), mode) == 0;
    }
    // A link to target, made by owner.
    bool Link(const QString& relative, const QString& target, uid_t owner) const
    {
        const QByteArray path = Native(Path(relative));
        return ::symlink(Native(target).constData(), path.constData()) == 0
               && ::lchown(path.constData(), owner, gid_t(-1)) == 0;
    }
    bool File(const QString& relative, uid_t owner, gid_t group, mode_t mode, const QByteArray& content = {}) const
    {
        QFile file(Path(relative));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) return false;
        file.close();
        const QByteArray path = Native(Path(relative));
        return ::chown(path.constData(), owner, group) == 0 && ::chmod(path.constData(), mode) == 0;
    }
    // A socket file nobody listens on, as a server that runs would leave it.
    bool Socket(const QString& relative, uid_t owner) const
    {
        return LeaveStaleSocket(Path(relative)) && ::lchown(Native(Path(relative)).constData(), owner, gid_t(-1)) == 0;
    }

private:
    QTemporaryDir mDir;
};
