/*
 * Free-space questions go through gVolumes, which answers with the facts SetVolumeFacts installed
 * or, without them, a process-wide VolumeFacts that asks QStorageInfo.
 */
#include "platform/files/Volume.h"

#include "platform/runtime/ReplaceableService.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace {

VolumeFacts& SystemVolumes()
{
    static VolumeFacts facts;
    return facts;
}

ReplaceableService<VolumeFacts> gVolumes(SystemVolumes);

} // namespace

VolumeInfo VolumeFacts::BootVolume()
{
    const QStorageInfo root = QStorageInfo::root();
    VolumeInfo info;
    info.FreeSpace = root.bytesAvailable();
    info.DisplayName = root.displayName();
    return info;
}

qint64 VolumeFacts::FreeSpaceAt(const QString& path)
{
    // The folder holding the path is asked, so a file not made yet still finds its volume; an
    // invalid or unready volume answers -1.
    const QStorageInfo volume(QFileInfo(path).absolutePath());
    return volume.isValid() && volume.isReady() ? volume.bytesAvailable() : -1;
}

VolumeFacts* SetVolumeFacts(VolumeFacts* facts) { return gVolumes.Replace(facts); }

VolumeInfo BootVolume() { return gVolumes.Current().BootVolume(); }

qint64 FreeSpaceAt(const QString& path) { return gVolumes.Current().FreeSpaceAt(path); }
