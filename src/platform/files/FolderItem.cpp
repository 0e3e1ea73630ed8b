/*
 * Represents a file by its absolute, cleaned path and answers each question with a fresh stat,
 * lstat or access call, so nothing is cached between calls. Paths can come from native,
 * shell-escaped or file-URL text, and can be stored and restored as save-info text with an
 * absolute form and, optionally, a relative one. Copying, removing, making folders and renaming
 * act directly by path. The running program's own file comes from a replaceable source, which by
 * default asks Qt or reads /proc/self/exe.
 */
#include "platform/files/FolderItem.h"

#include "platform/files/FileOwners.h"
#include "platform/files/IOErrors.h"
#include "platform/files/LinkWalk.h"
#include "platform/files/LocalNames.h"
#include "platform/runtime/Host.h"
#include "platform/runtime/ReplaceableService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class RunningProgram final : public ExecutableFileSource {
public:
    FolderItemPtr ExecutableFile() override
    {
        // With a Qt application object, Qt gives the path. Without one, the /proc/self/exe link is
        // read, with one byte of the buffer spare, and a failure gives no file.
        if (QCoreApplication::instance()) return std::make_shared<FolderItem>(QCoreApplication::applicationFilePath());
        char buffer[4096];
        const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (length <= 0) return nullptr;
        return std::make_shared<FolderItem>(LocalNames::FromBytes(QByteArray(buffer, int(length))));
    }
};

ExecutableFileSource& RealExecutable()
{
    static RunningProgram program;
    return program;
}

// ExecutableFile asks whichever source is current, and SetExecutableFileSource replaces it.
ReplaceableService<ExecutableFileSource> gExecutable(RealExecutable);

QByteArray Native(const QString& path) { return LocalNames::ToBytes(path); }

bool StatOf(const QString& path, struct stat& st, bool follow)
{
    // An empty path never stats, so an item with no path reads as missing.
    if (path.isEmpty()) return false;
    const QByteArray bytes = Native(path);
    // follow picks stat, which looks through a link, or lstat, which looks at the link itself.
    return (follow ? ::stat(bytes.constData(), &st) : ::lstat(bytes.constData(), &st)) == 0;
}

// Characters that stay as they are in a shell path; every other one gets a "\".
bool ShellSafe(QChar c) { return c.isLetterOrNumber() || QStringView(u"_./+,:@%^-").contains(c); }

const QString kSaveInfoPrefix = QStringLiteral("qm-saveinfo;");

// Loops until every byte is written, since write may take fewer; the fault check runs before each
// piece.
void WriteAll(int fd, const char* data, qint64 size, const QString& path)
{
    while (size > 0) {
        IOErrors::CheckInjectedFault(IOErrors::Step::Copy, path);
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR) continue;
            IOErrors::ThrowErrno(errno);
        }
        data += written;
        size -= written;
    }
}

} // namespace

FolderItem::FolderItem(const QString& nativePath)
{
    if (nativePath.isEmpty()) return;
    // A relative path is resolved against the current folder at construction. cleanPath removes .
    // and .. and doubled slashes, so a/../b in /home becomes /home/b.
    mPath = QDir::cleanPath(QDir(nativePath).isAbsolute() ? nativePath : QDir::current().absoluteFilePath(nativePath));
}

FolderItemPtr FolderItem::FromPath(const QString& text, PathMode mode)
{
    auto reject = [&]() -> FolderItemPtr {
        // reject always throws; it is typed to return so that it can end each branch.
        throw UnsupportedFormatException(QStringLiteral("Not a valid path: ") + text);
    };
    // An embedded NUL would cut the path short in system calls, so such text is refused.
    if (text.isEmpty() || text.contains(QChar(0))) return reject();
    QString native;
    switch (mode) {
    case PathMode::Native: native = text; break;
    case PathMode::Shell:
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == u'\\' && i + 1 < text.size()) ++i;
            native += text.at(i);
        }
        break;
    case PathMode::URL: {
        const QUrl url(text, QUrl::StrictMode);
        // Only file URLs are accepted, and only with no host or with localhost.
        if (!url.isValid() || url.scheme().compare(u"file", Qt::CaseInsensitive) != 0) return reject();
        if (!url.host().isEmpty() && url.host().compare(u"localhost", Qt::CaseInsensitive) != 0) return reject();
        native = url.toLocalFile();
        break;
    }
    }
    // Whatever the mode, the result must be absolute; relative text is refused, not resolved
    // against the current folder.
    if (!native.startsWith(u'/')) return reject();
    return std::make_shared<FolderItem>(native);
}

FolderItemPtr FolderItem::Child(const QString& name, bool) const
{
    // Names that would not stay directly inside this folder give nullptr: empty, . or .., or
    // containing a slash or a NUL.
    if (mPath.isEmpty() || name.isEmpty() || name == u"." || name == u".." || name.contains(u'/')
        || name.contains(QChar(0)))
        return nullptr;
    // The root needs no extra slash: / and save give /save.
    return std::make_shared<FolderItem>(mPath == u"/" ? mPath + name : mPath + u'/' + name);
}

FolderItemPtr FolderItem::Parent() const
{
    if (mPath.isEmpty() || mPath == u"/") return nullptr;
    const qsizetype slash = mPath.lastIndexOf(u'/');
    // For /games the slash is at 0, so the parent is the root.
    return std::make_shared<FolderItem>(slash <= 0 ? QStringLiteral("/") : mPath.left(slash));
}

bool FolderItem::Exists() const
{
    struct stat st;
    // Exists uses lstat, so a dangling link still exists; Directory, IsRegularFile and Length
    // follow links.
    return StatOf(mPath, st, false);
}

bool FolderItem::Directory() const
{
    struct stat st;
    return StatOf(mPath, st, true) && S_ISDIR(st.st_mode);
}

bool FolderItem::IsRegularFile() const
{
    struct stat st;
    return StatOf(mPath, st, true) && S_ISREG(st.st_mode);
}

bool FolderItem::IsAlias() const
{
    struct stat st;
    return StatOf(mPath, st, false) && S_ISLNK(st.st_mode);
}

FolderItemPtr FolderItem::FinalTarget() const
{
    // LinkWalk::End gives the path where the links end; an empty path stays empty.
    return std::make_shared<FolderItem>(mPath.isEmpty() ? mPath : LinkWalk::End(mPath));
}

// access checks against the process's real ids, not its effective ones.
bool FolderItem::IsReadable() const { return !mPath.isEmpty() && ::access(Native(mPath).constData(), R_OK) == 0; }

bool FolderItem::IsWriteable() const { return !mPath.isEmpty() && ::access(Native(mPath).constData(), W_OK) == 0; }

QString FolderItem::Name() const
{
    if (mPath == u"/") return mPath;
    // With no slash, lastIndexOf gives -1 and the whole path is the name; an empty path gives an
    // empty name.
    return mPath.mid(mPath.lastIndexOf(u'/') + 1);
}

QString FolderItem::DisplayName() const { return Name(); }

QString FolderItem::URLPath() const
{
    if (mPath.isEmpty()) return QString();
    // FullyEncoded percent-encodes spaces and every other character a URL cannot hold as it is.
    return QUrl::fromLocalFile(mPath).toString(QUrl::FullyEncoded);
}

QString FolderItem::ShellPath() const
{
    QString shell;
    shell.reserve(mPath.size());
    for (const QChar c : mPath) {
        if (!ShellSafe(c)) shell += u'\\';
        shell += c;
    }
    return shell;
}

qint64 FolderItem::Length() const
{
    struct stat st;
    return StatOf(mPath, st, true) ? qint64(st.st_size) : 0;
}

QString FolderItem::Owner() const
{
    struct stat st;
    return StatOf(mPath, st, true) ? FileOwners::UserName(st.st_uid) : QString();
}

QString FolderItem::Group() const
{
    struct stat st;
    return StatOf(mPath, st, true) ? FileOwners::GroupName(st.st_gid) : QString();
}

qint64 FolderItem::Permissions() const
{
    struct stat st;
    // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file type;
    // a missing file reads as 0.
    return StatOf(mPath, st, true) ? qint64(st.st_mode & 07777) : 0;
}

void FolderItem::SetOwner(const QString& name)
{
    IOErrors::CheckInjectedFault(IOErrors::Step::SetAttributes, mPath);
    // UserId runs first and may throw for an unknown name. chown follows a link at the path.
    if (::chown(Native(mPath).constData(), FileOwners::UserId(name), gid_t(-1)) != 0) IOErrors::ThrowErrno(errno);
}

void FolderItem::SetGroup(const QString& name)
{
    IOErrors::CheckInjectedFault(IOErrors::Step::SetAttributes, mPath);
    if (::chown(Native(mPath).constData(), uid_t(-1), FileOwners::GroupId(name)) != 0) IOErrors::ThrowErrno(errno);
}

void FolderItem::SetPermissions(qint64 bits)
{
    IOErrors::CheckInjectedFault(IOErrors::Step::SetAttributes, mPath);
    if (::chmod(Native(mPath).constData(), mode_t(bits & 07777)) != 0) IOErrors::ThrowErrno(errno);
}

void FolderItem::CopyTo(const FolderItemPtr& dest) const
{
    if (!dest || dest->mPath.isEmpty()) throw IOException(QStringLiteral("No destination"), IOErrors::DestDoesNotExist);
    // A folder destination receives a file of the same name inside it; otherwise dest is the new
    // file's own path.
    const FolderItemPtr target = dest->Directory() ? dest->Child(Name()) : dest;
    if (!target) throw IOException(QStringLiteral("Invalid destination name"), IOErrors::InvalidName);
    const FolderItemPtr folder = target->Parent();
    if (!folder || !folder->Directory())
        throw IOException(QStringLiteral("The destination folder does not exist"), IOErrors::DestDoesNotExist);

    struct stat st;
    // The source is stat'ed with links followed, so a link to a regular file copies that file's
    // content; only regular files are copied.
    if (!StatOf(mPath, st, true)) IOErrors::ThrowErrno(ENOENT);
    if (!S_ISREG(st.st_mode)) IOErrors::ThrowErrno(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);

    const int in = ::open(Native(mPath).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) IOErrors::ThrowErrno(errno);
    // O_EXCL refuses an existing target. The new file gets the source's permission bits, less the
    // umask.
    const int out = ::open(Native(target->mPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                           mode_t(st.st_mode & 0777));
    if (out < 0) {
        const int err = errno;
        ::close(in);
        IOErrors::ThrowErrno(err);
    }
    try {
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(in, buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR) continue;
                IOErrors::ThrowErrno(errno);
            }
            if (got == 0) break;
            WriteAll(out, buffer, got, target->mPath);
        }
        // Closing the written file is checked, since a delayed write error may show only there; on
        // failure the partial copy is removed.
        if (::close(out) != 0) {
            const int err = errno;
            ::close(in);
            ::unlink(Native(target->mPath).constData());
            IOErrors::ThrowErrno(err);
        }
    } catch (...) {
        ::close(out);
        ::close(in);
        ::unlink(Native(target->mPath).constData());
        // Any failure while copying closes both files and removes the partial target before
        // rethrowing.
        throw;
    }
    ::close(in);
}

void FolderItem::Remove()
{
    IOErrors::CheckInjectedFault(IOErrors::Step::Remove, mPath);
    struct stat st;
    // lstat picks rmdir for a real folder and unlink for anything else, so a link to a folder is
    // removed as a link.
    if (!StatOf(mPath, st, false)) IOErrors::ThrowErrno(ENOENT);
    const QByteArray path = Native(mPath);
    const int result = S_ISDIR(st.st_mode) ? ::rmdir(path.constData()) : ::unlink(path.constData());
    if (result != 0) IOErrors::ThrowErrno(errno);
}

void FolderItem::CreateAsFolder()
{
    IOErrors::CheckInjectedFault(IOErrors::Step::Create, mPath);
    if (mPath.isEmpty()) IOErrors::ThrowErrno(ENOENT);
    // The umask then limits 0777.
    if (::mkdir(Native(mPath).constData(), 0777) != 0) IOErrors::ThrowErrno(errno);
}

void FolderItem::MoveOver(const FolderItemPtr& target)
{
    if (!target || target->mPath.isEmpty()) IOErrors::ThrowErrno(ENOENT);
    IOErrors::CheckInjectedFault(IOErrors::Step::Rename, target->mPath);
    // rename replaces an existing target in one step.
    if (::rename(Native(mPath).constData(), Native(target->mPath).constData()) != 0) IOErrors::ThrowErrno(errno);
}

void FolderItem::SyncFolder() const
{
    const int fd = ::open(Native(mPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is skipped with no error; fsync on the folder makes its
    // entries, such as a just-renamed file, reach the disk.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool FolderItem::Open(bool) const
{
    if (mPath.isEmpty()) return false;
    // Opening hands the file's URL to the host.
    return Host().ShowURL(URLPath());
}

QString FolderItem::GetSaveInfo(const FolderItemPtr& relativeTo, int mode) const
{
    QString data = kSaveInfoPrefix;
    // Mode 1 with an anchor adds a rel= field, and a file anchor is replaced by its folder. Every
    // mode writes abs=.
    if (mode == 1 && relativeTo && !relativeTo->mPath.isEmpty()) {
        const FolderItemPtr anchor = relativeTo->Directory() ? relativeTo : relativeTo->Parent();
        if (anchor)
            data += QStringLiteral("rel=")
                    + QString::fromLatin1(QUrl::toPercentEncoding(QDir(anchor->mPath).relativeFilePath(mPath))) + u';';
    }
    // Values are percent-encoded, so a semicolon in a path cannot split a field.
    return data + QStringLiteral("abs=") + QString::fromLatin1(QUrl::toPercentEncoding(mPath));
}

FolderItemPtr FolderItem::FromSaveInfo(const QString& data, const FolderItemPtr& relativeTo)
{
    if (!data.startsWith(kSaveInfoPrefix)) return nullptr;
    QString relative, absolute;
    for (const QString& field : data.mid(kSaveInfoPrefix.size()).split(u';', Qt::SkipEmptyParts)) {
        // mid(4) skips the four characters of rel= or abs=; other fields are ignored.
        const QString value = QUrl::fromPercentEncoding(field.mid(4).toLatin1());
        if (field.startsWith(u"rel="))
            relative = value;
        else if (field.startsWith(u"abs="))
            absolute = value;
    }
    FolderItemPtr fromRelative;
    if (!relative.isEmpty()) {
        // Without relativeTo, the relative path is taken from the running program's folder.
        FolderItemPtr anchor = relativeTo ? relativeTo : ExecutableFile();
        if (anchor && !anchor->Directory()) anchor = anchor->Parent();
        if (anchor) fromRelative = std::make_shared<FolderItem>(QDir(anchor->mPath).absoluteFilePath(relative));
    }
    // Order of choice: an existing relative match, then an existing absolute one, then the
    // absolute path when there is no relative one, else the relative one. An abs= value not
    // starting with a slash leaves only the relative result, possibly none.
    if (fromRelative && fromRelative->Exists()) return fromRelative;
    if (!absolute.startsWith(u'/')) return fromRelative;
    auto fromAbsolute = std::make_shared<FolderItem>(absolute);
    if (fromAbsolute->Exists() || !fromRelative) return fromAbsolute;
    return fromRelative;
}

QImage SystemIcon(const FolderItem& item, int width)
{
    // No icon is given without a GUI application object, for a missing file, or for a width of 0
    // or less.
    if (!item.Exists() || width <= 0 || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QImage();
    const QIcon icon = QFileIconProvider().icon(QFileInfo(item.NativePath()));
    // The pixmap is square, width by width.
    return icon.pixmap(width, width).toImage();
}

FolderItemPtr ExecutableFile() { return gExecutable.Current().ExecutableFile(); }

ExecutableFileSource* SetExecutableFileSource(ExecutableFileSource* source) { return gExecutable.Replace(source); }
