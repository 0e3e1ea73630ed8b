/*
 * Resolves support files, frameworks and home-relative paths from the program's location and the
 * system folders, and shows files in the file browser. GetSubFolderItemTPX is the building block:
 * it walks names down from a base and accepts the result only where its holding folder exists.
 * FirstHolding tries candidate folders in order, so a file in an earlier folder wins.
 */
#include "storage/SupportFiles.h"

#include "core/GlobalMethods.h"
#include "platform/files/SpecialFolder.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Host.h"

namespace FolderItemExtension {

namespace {

bool Present(const FolderItemPtr& item) { return item && item->Exists(); }

// The user's home folder, when it can be found.
FolderItemPtr HomeFolder()
{
    const FolderItemPtr home = GlobalMethods::UserHomeActualTPX();
    // The home folder is used only when both it and its parent exist.
    return Present(home) && Present(home->Parent()) ? home : nullptr;
}

FolderItemPtr ProgramFolder()
{
    const FolderItemPtr executable = ExecutableFile();
    // Everything found beside the program depends on this folder, so its absence raises an
    // exception instead of giving nullptr.
    if (!executable) throw NilObjectException(QStringLiteral("The program file cannot be found"));
    return executable->Parent();
}

// The first candidate folder that holds the item, else the last usable try.
FolderItemPtr FirstHolding(const QList<FolderItemPtr>& folders, const QStringList& components)
{
    FolderItemPtr result;
    for (const FolderItemPtr& folder : folders) {
        // Once a result exists, later folders are not tried, and missing folders are skipped.
        // Without a hit, the result is the try in the last existing folder, which may itself be
        // nullptr. For example, with Resources present but lacking the file, the program folder's
        // path is returned even if nothing is there.
        if (Present(result)) break;
        if (Present(folder)) result = GetSubFolderItemTPX(folder, components);
    }
    return result;
}

} // namespace

FolderItemPtr GetSubFolderItemTPX(const FolderItemPtr& base, const QStringList& components)
{
    if (!base) return nullptr;
    FolderItemPtr item = base;
    for (const QString& component : components) {
        item = item->Child(component, true);
        if (!item) return nullptr;
    }
    // Only the holding folder must exist, so the item can be a file about to be made. With no
    // components, the base is returned when its parent exists.
    const FolderItemPtr parent = item->Parent();
    if (!parent || !parent->Exists()) return nullptr;
    return item;
}

FolderItemPtr GetLocalSupportFileTPX(bool useAppData, const QStringList& components)
{
    if (useAppData)
        return GetSubFolderItemTPX(
            GetSubFolderItemTPX(SpecialFolder::ApplicationData(), QStringList{QString::fromUtf16(kAppDataFolderName)}),
            components);

    const FolderItemPtr programFolder = ProgramFolder();
    const FolderItemPtr resources = GetSubFolderItemTPX(programFolder,
                                                        QStringList{QString::fromUtf16(kResourcesFolderName)});
    // Resources comes first, so a file there hides a file with the same path beside the program.
    return FirstHolding({resources, programFolder}, components);
}

FolderItemPtr GetFramework(const QString& name)
{
    const FolderItemPtr programFolder = ProgramFolder();
    return FirstHolding(
        {GetSubFolderItemTPX(programFolder, QStringList{QStringLiteral("Frameworks")}),
         GetSubFolderItemTPX(programFolder, QStringList{QStringLiteral("Internals"), QStringLiteral("Frameworks")}),
         programFolder},
        QStringList{name});
}

QString PathTPX(const FolderItemPtr& file, bool shortForm)
{
    if (!file) throw NilObjectException(QStringLiteral("PathTPX was given no file"));
    QString path = file->NativePath();
    if (path.isEmpty()) {
        System::DebugLog(QStringLiteral("Failed to get native path for file: ") + path);
        return QString();
    }
    if (!shortForm) return path;

    const FolderItemPtr home = HomeFolder();
    if (!home) return path;
    const QString homePath = PathTPX(home, false);
    // The home folder counts only as a whole folder: "/home/al" is no prefix
    // of "/home/alice". Paths on this system are case sensitive.
    if (homePath.isEmpty() || !path.startsWith(homePath)) return path;
    // With home "/home/al", the path "/home/al" gives "~/" and "/home/al/notes" gives "~/notes". A
    // home path that already ends in "/" is cut at its full length.
    if (path.size() == homePath.size()) return QStringLiteral("~/");
    if (homePath.endsWith(u'/')) return QStringLiteral("~/") + path.mid(homePath.size());
    if (path.at(homePath.size()) != u'/') return path;
    return QStringLiteral("~/") + path.mid(homePath.size() + 1);
}

QImage IconTPX(const FolderItemPtr& file, qint64 size)
{
    if (!file) throw NilObjectException(QStringLiteral("IconTPX was given no file"));
    if (!file->Exists()) return QImage();
    // The size is clamped to 0..4096 before it is narrowed to int, so a huge or negative qint64
    // cannot wrap.
    return SystemIcon(*file, int(qBound<qint64>(0, size, 4096LL)));
}

void RevealTPX(const FolderItemPtr& file)
{
    if (!Present(file)) {
        Host().Beep();
        return;
    }
    if (file->Directory()) {
        file->Open(true);
        return;
    }
    if (const FolderItemPtr parent = file->Parent()) parent->Open(true);
}

QString UNIXPathToAbsoluteTPX(const QString& path)
{
    // Only a leading tilde is replaced, and the rest is appended as is: with home "/home/al",
    // "~/notes" gives "/home/al/notes".
    if (!path.startsWith(u'~')) return path;
    const FolderItemPtr home = GlobalMethods::UserHomeActualTPX();
    if (!home) throw NilObjectException(QStringLiteral("The home folder cannot be found"));
    return home->NativePath() + path.mid(1);
}

FolderItemPtr UNIXPathToFolderItemTPX(const QString& path)
{
    const QString absolute = UNIXPathToAbsoluteTPX(path);
    // A path that is still relative after expansion has no item.
    if (!absolute.startsWith(u'/')) return nullptr;
    return std::make_shared<FolderItem>(absolute);
}

} // namespace FolderItemExtension
