/*
 * Each accessor hands its file name to Named, which looks it up in one hash shared by the whole
 * process. On a miss it loads the file from the support files through LoadPictureFile. Only a
 * picture that loaded is stored, so a missing or unreadable file costs a fresh lookup on every
 * call until it can be read. Names and HasTwin work from the base names in kNames, not from the
 * accessors. _ResetForTesting empties the hash.
 */
#include "ui/graphics/NamedPictures.h"

#include "storage/SupportFiles.h"

#include <QHash>

namespace {

// Names answers this list in this order. It is kept apart from the accessors below, so a new
// picture needs an entry here as well as its accessors.
const char* const kNames[] = {
    "picMainBackground",
    "picGameCursor",
    "picAppIcon",
    "picToolbarGeneralNormal",
    "picToolbarGeneralSelected",
    "picToolbarUpdatesNormal",
    "picToolbarUpdatesSelected",
    "picToolbarDebugNormal",
    "picToolbarDebugSelected",
    "picReportABug",
    "picReportReceived128px",
    "picBugReporterContactUs64px",
    "picBugReporterSendLogs64px",
    "picBugReporterCrashed64px",
    "picBorderlessResizer",
};

QHash<QString, PicturePtr>& Caches()
{
    // Built at the first call, so the hash exists before any accessor uses it, whatever the order
    // of static initialization.
    static QHash<QString, PicturePtr> caches;
    return caches;
}

// The picture file of that name among the support files, or nil while it is
// missing or cannot be decoded.
PicturePtr LoadPictureFile(const QString& fileName)
{
    // A nil item and an item whose file is absent both answer nil, so the caller cannot tell them
    // apart.
    const FolderItemPtr file = FolderItemExtension::GetLocalSupportFileTPX(false, fileName);
    if (!file || !file->Exists()) return nullptr;
    return Picture::Open(file->NativePath());
}

PicturePtr Named(const char* fileName)
{
    // The key is the whole file name, ".png" or "@2x.png" included, so the 1x and 2x pictures are
    // cached apart.
    const QString key = QLatin1String(fileName);
    auto& caches = Caches();
    const auto found = caches.constFind(key);
    // A hit answers the same shared picture to every caller, so whatever one caller draws into it
    // the later callers see.
    if (found != caches.constEnd()) return found.value();
    PicturePtr picture = LoadPictureFile(key);
    // Nil is never stored, so a file that turns up later is found at the next call.
    if (picture) caches.insert(key, picture);
    return picture;
}

} // namespace

PicturePtr picMainBackground() { return Named("picMainBackground.png"); }
PicturePtr picMainBackground2x() { return Named("picMainBackground@2x.png"); }
PicturePtr picGameCursor() { return Named("picGameCursor.png"); }
PicturePtr picAppIcon() { return Named("picAppIcon.png"); }
PicturePtr picAppIcon2x() { return Named("picAppIcon@2x.png"); }
PicturePtr picToolbarGeneralNormal() { return Named("picToolbarGeneralNormal.png"); }
PicturePtr picToolbarGeneralNormal2x() { return Named("picToolbarGeneralNormal@2x.png"); }
PicturePtr picToolbarGeneralSelected() { return Named("picToolbarGeneralSelected.png"); }
PicturePtr picToolbarGeneralSelected2x() { return Named("picToolbarGeneralSelected@2x.png"); }
PicturePtr picToolbarUpdatesNormal() { return Named("picToolbarUpdatesNormal.png"); }
PicturePtr picToolbarUpdatesNormal2x() { return Named("picToolbarUpdatesNormal@2x.png"); }
PicturePtr picToolbarUpdatesSelected() { return Named("picToolbarUpdatesSelected.png"); }
PicturePtr picToolbarUpdatesSelected2x() { return Named("picToolbarUpdatesSelected@2x.png"); }
PicturePtr picToolbarDebugNormal() { return Named("picToolbarDebugNormal.png"); }
PicturePtr picToolbarDebugNormal2x() { return Named("picToolbarDebugNormal@2x.png"); }
PicturePtr picToolbarDebugSelected() { return Named("picToolbarDebugSelected.png"); }
PicturePtr picToolbarDebugSelected2x() { return Named("picToolbarDebugSelected@2x.png"); }
PicturePtr picReportABug() { return Named("picReportABug.png"); }
PicturePtr picReportABug2x() { return Named("picReportABug@2x.png"); }
PicturePtr picReportReceived128px() { return Named("picReportReceived128px.png"); }
PicturePtr picReportReceived128px2x() { return Named("picReportReceived128px@2x.png"); }
PicturePtr picBugReporterContactUs64px() { return Named("picBugReporterContactUs64px.png"); }
PicturePtr picBugReporterContactUs64px2x() { return Named("picBugReporterContactUs64px@2x.png"); }
PicturePtr picBugReporterSendLogs64px() { return Named("picBugReporterSendLogs64px.png"); }
PicturePtr picBugReporterSendLogs64px2x() { return Named("picBugReporterSendLogs64px@2x.png"); }
PicturePtr picBugReporterCrashed64px() { return Named("picBugReporterCrashed64px.png"); }
PicturePtr picBugReporterCrashed64px2x() { return Named("picBugReporterCrashed64px@2x.png"); }
PicturePtr picBorderlessResizer() { return Named("picBorderlessResizer.png"); }
PicturePtr picBorderlessResizer2x() { return Named("picBorderlessResizer@2x.png"); }

namespace NamedPictures {

QStringList Names()
{
    QStringList names;
    for (const char* name : kNames) names << QLatin1String(name);
    return names;
}

// Compares with the base name, not the file name: "picGameCursor" answers false, while
// "picAppIcon" and any other string, listed or not, answer true.
bool HasTwin(const QString& name) { return name != QLatin1String("picGameCursor"); }

// Pictures already handed out live on with their holders; only calls made after this load new
// ones.
void _ResetForTesting() { Caches().clear(); }

} // namespace NamedPictures
