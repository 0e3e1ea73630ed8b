#pragma once
// The interface pictures, PNG files among the support files, each reached
// through an accessor named after it. The first call that finds the file
// loads it; every later call hands out that same picture. While a file cannot
// be had its accessor answers nil and looks again at the next call.
// Every picture but the game cursor has a twin at twice the size, whose
// accessor ends in 2x and whose file ends in "@2x.png".
#include "platform/graphics/Picture.h"

#include <QStringList>

PicturePtr picMainBackground();
PicturePtr picMainBackground2x();
PicturePtr picGameCursor();
PicturePtr picAppIcon();
PicturePtr picAppIcon2x();
PicturePtr picToolbarGeneralNormal();
PicturePtr picToolbarGeneralNormal2x();
PicturePtr picToolbarGeneralSelected();
PicturePtr picToolbarGeneralSelected2x();
PicturePtr picToolbarUpdatesNormal();
PicturePtr picToolbarUpdatesNormal2x();
PicturePtr picToolbarUpdatesSelected();
PicturePtr picToolbarUpdatesSelected2x();
PicturePtr picToolbarDebugNormal();
PicturePtr picToolbarDebugNormal2x();
PicturePtr picToolbarDebugSelected();
PicturePtr picToolbarDebugSelected2x();
PicturePtr picReportABug();
PicturePtr picReportABug2x();
PicturePtr picReportReceived128px();
PicturePtr picReportReceived128px2x();
PicturePtr picBugReporterContactUs64px();
PicturePtr picBugReporterContactUs64px2x();
PicturePtr picBugReporterSendLogs64px();
PicturePtr picBugReporterSendLogs64px2x();
PicturePtr picBugReporterCrashed64px();
PicturePtr picBugReporterCrashed64px2x();
PicturePtr picBorderlessResizer();
PicturePtr picBorderlessResizer2x();

namespace NamedPictures {

// The names of the pictures, in the order above, without "@2x" or ".png"
// ("picMainBackground", "picGameCursor", ...).
QStringList Names();

// Whether the named picture has a 2x twin (all but the game cursor).
bool HasTwin(const QString& name);

// Empties every accessor's cache, so the next calls read the files again (tests).
void _ResetForTesting();

} // namespace NamedPictures
