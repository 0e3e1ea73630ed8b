#include "platform/files/LinkWalk.h"

#include "platform/files/IOErrors.h"
#include "platform/files/LocalNames.h"

#include <QStringList>

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace LinkWalk {

namespace {

// Links followed before a chain counts as a loop, as many as the system follows.
constexpr int kMaxLinkHops = 40;

bool LinkStat(const QString& path, struct stat& st) { return ::lstat(LocalNames::ToBytes(path).constData(), &st) == 0; }

QString Joined(const QString& folder, const QString& name)
{
    return folder == u"/" ? folder + name : folder + u'/' + name;
}

QString ParentOf(const QString& folder)
{
    const qsizetype slash = folder.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : folder.left(slash);
}

QString LinkText(const QString& path)
{
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(LocalNames::ToBytes(path).constData(), buffer.data(), size_t(buffer.size()));
    if (length < 0) IOErrors::ThrowErrno(errno);
    if (length >= buffer.size()) IOErrors::ThrowErrno(ENAMETOOLONG);
    return LocalNames::FromBytes(buffer.left(length));
}

// The path from a step the walk cannot take (err says why: missing, no
// folder, not searchable) with the rest after it. Nothing beneath the step is
// reached, so a rest of plain names stands as written: it fails wherever the
// path is used, and the message can name where a link led. A "." or ".."
// would be taken away by text, and ".." would lead back past the step the
// system stops at, to links the walk never judged: then the walk fails here
// as the system would.
QString Unreachable(const QString& here, QStringList rest, int err)
{
    if (!rest.contains(QStringLiteral(".")) && !rest.contains(QStringLiteral(".."))) {
        rest.prepend(here);
        return rest.join(u'/');
    }
    // In the words a save uses for a destination folder that is missing.
    if (err == ENOENT)
        throw IOException(QStringLiteral("The destination folder does not exist"), IOErrors::DestDoesNotExist);
    IOErrors::ThrowErrno(err);
}

// The system's guard: in a sticky folder that everyone may write to, anyone
// may have put the link there, so only the follower's own links and those of
// the folder's owner are followed.
bool MayFollow(const struct stat& link, const struct stat& folder)
{
    if (link.st_uid == ::geteuid()) return true;
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
    return link.st_uid == folder.st_uid;
}

} // namespace

QString End(const QString& path)
{
    QStringList rest = path.split(u'/', Qt::SkipEmptyParts);
    // Holds no link: the folder reached so far, by its real path.
    QString folder = QStringLiteral("/");
    int hops = 0;
    while (!rest.isEmpty()) {
        const QString name = rest.takeFirst();
        if (name == u".") continue;
        if (name == u"..") {
            folder = ParentOf(folder);
            continue;
        }
        const QString here = Joined(folder, name);
        struct stat st;
        if (!LinkStat(here, st)) {
            const int err = errno;
            return Unreachable(here, rest, err);
        }
        if (S_ISLNK(st.st_mode)) {
            struct stat holder;
            if (::stat(LocalNames::ToBytes(folder).constData(), &holder) != 0 || !MayFollow(st, holder))
                throw IOException(
                    QStringLiteral("A link that another user made in a folder that everyone may write to is not "
                                   "followed: ")
                        + here,
                    IOErrors::ErrorNumberFromErrno(EACCES));
            if (++hops > kMaxLinkHops) IOErrors::ThrowErrno(ELOOP);
            const QString text = LinkText(here);
            if (text.isEmpty()) IOErrors::ThrowErrno(ENOENT);
            // A relative text counts from the folder that really holds the link.
            if (text.startsWith(u'/')) folder = QStringLiteral("/");
            rest = text.split(u'/', Qt::SkipEmptyParts) + rest;
            continue;
        }
        if (!rest.isEmpty() && !S_ISDIR(st.st_mode)) return Unreachable(here, rest, ENOTDIR);
        folder = here;
    }
    return folder;
}

} // namespace LinkWalk
