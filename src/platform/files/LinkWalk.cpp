#include "platform/files/LinkWalk.h"

#include "platform/files/IOErrors.h"
#include "platform/files/LinkRule.h"
#include "platform/files/LocalNames.h"

#include <QStringList>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LinkWalk {

namespace {

// Links followed before a chain counts as a loop, as many as the system follows.
constexpr int kMaxLinkHops = 40;

QString Joined(const QString& folder, const QString& name)
{
    return folder == u"/" ? folder + name : folder + u'/' + name;
}

QString ParentOf(const QString& folder)
{
    const qsizetype slash = folder.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : folder.left(slash);
}

// A descriptor the walk holds for one step, closed when the walk moves on.
class HeldStep {
public:
    explicit HeldStep(int fd = -1) : mFd(fd) {}
    ~HeldStep() { Reset(); }
    HeldStep(const HeldStep&) = delete;
    HeldStep& operator=(const HeldStep&) = delete;
    HeldStep(HeldStep&& other) noexcept : mFd(other.Release()) {}
    HeldStep& operator=(HeldStep&& other) noexcept
    {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    int Get() const { return mFd; }
    int Release()
    {
        const int fd = mFd;
        mFd = -1;
        return fd;
    }
    void Reset(int fd = -1)
    {
        if (mFd >= 0) ::close(mFd);
        mFd = fd;
    }

private:
    int mFd;
};

// Opens name in folder as the step itself: a link is opened as the link.
HeldStep OpenStep(int folder, const QString& name)
{
    int fd;
    do {
        fd = ::openat(folder, LocalNames::ToBytes(name).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return HeldStep(fd);
}

HeldStep OpenRoot()
{
    HeldStep root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (root.Get() < 0) IOErrors::ThrowErrno(errno);
    return root;
}

// The end the walk reached: name (empty for the folder itself) in folder,
// whose descriptor the answer takes over.
Reached ReachedIn(HeldStep& folder, const QString& folderPath, const QString& name, const QString& path,
                  FileIdentity identity = {})
{
    Reached reached;
    reached.Name = name;
    reached.Path = path;
    reached.Identity = identity;
    reached.Folder = std::make_shared<const HeldFolder>(folder.Release(), folderPath);
    return reached;
}

// The text of the link that step holds open: the link judged is the link read.
QString LinkText(int step)
{
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(step, "", buffer.data(), size_t(buffer.size()));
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
Reached Unreachable(const QString& here, QStringList rest, int err)
{
    if (!rest.contains(QStringLiteral(".")) && !rest.contains(QStringLiteral(".."))) {
        rest.prepend(here);
        Reached reached;
        reached.Path = rest.join(u'/');
        reached.Error = err;
        return reached;
    }
    // In the words a save uses for a destination folder that is missing.
    if (err == ENOENT)
        throw IOException(QStringLiteral("The destination folder does not exist"), IOErrors::DestDoesNotExist);
    IOErrors::ThrowErrno(err);
}

// Why a link the rule does not follow is refused, naming the link.
NotFollowed Refused(LinkRule::Verdict verdict, const QString& link)
{
    const QString why = verdict == LinkRule::Verdict::SeveralNames
                            ? QStringLiteral("A link that has more than one name is not followed: ")
                            : QStringLiteral("A link in a folder that another user may change is not followed: ");
    return NotFollowed(why + link, IOErrors::ErrorNumberFromErrno(EACCES));
}

} // namespace

Reached Walk(const QString& path)
{
    QStringList rest = path.split(u'/', Qt::SkipEmptyParts);
    // The folder reached so far, held open, and its real path.
    HeldStep folder = OpenRoot();
    QString folderPath = QStringLiteral("/");
    int hops = 0;
    LinkRule::Judge judge;
    while (!rest.isEmpty()) {
        const QString name = rest.takeFirst();
        if (name == u".") continue;
        if (name == u"..") {
            HeldStep parent = OpenStep(folder.Get(), name);
            if (parent.Get() < 0) IOErrors::ThrowErrno(errno);
            folder = std::move(parent);
            folderPath = ParentOf(folderPath);
            continue;
        }
        const QString here = Joined(folderPath, name);
        HeldStep step = OpenStep(folder.Get(), name);
        struct stat st;
        if (step.Get() < 0 || ::fstat(step.Get(), &st) != 0) {
            const int err = errno;
            if (err == ENOENT && rest.isEmpty()) return ReachedIn(folder, folderPath, name, here);
            return Unreachable(here, rest, err);
        }
        IOErrors::CheckInjectedFault(IOErrors::Step::Walk, here);
        if (S_ISLNK(st.st_mode)) {
            struct stat holder;
            if (::fstat(folder.Get(), &holder) != 0) IOErrors::ThrowErrno(errno);
            const LinkRule::Verdict verdict = judge.Of(st, holder, folder.Get());
            if (verdict != LinkRule::Verdict::Follow) throw Refused(verdict, here);
            if (++hops > kMaxLinkHops) IOErrors::ThrowErrno(ELOOP);
            const QString text = LinkText(step.Get());
            if (text.isEmpty()) IOErrors::ThrowErrno(ENOENT);
            // A relative text counts from the folder that really holds the link.
            if (text.startsWith(u'/')) {
                folder = OpenRoot();
                folderPath = QStringLiteral("/");
            }
            rest = text.split(u'/', Qt::SkipEmptyParts) + rest;
            continue;
        }
        if (rest.isEmpty()) return ReachedIn(folder, folderPath, name, here, FileIdentity::Of(st));
        if (!S_ISDIR(st.st_mode)) return Unreachable(here, rest, ENOTDIR);
        folder = std::move(step);
        folderPath = here;
    }
    // The path ends at a folder itself ("/", or a "." or ".." last).
    return ReachedIn(folder, folderPath, QString(), folderPath);
}

QString End(const QString& path) { return Walk(path).Path; }

} // namespace LinkWalk
