#include "platform/files/Volume.h"

#include <QStorageInfo>

namespace {
std::optional<VolumeInfo>& Override()
{
    static std::optional<VolumeInfo> volume;
    return volume;
}
} // namespace

VolumeInfo BootVolume()
{
    if (Override()) return *Override();
    const QStorageInfo root = QStorageInfo::root();
    VolumeInfo info;
    info.FreeSpace = root.bytesAvailable();
    info.DisplayName = root.displayName();
    return info;
}

void SetBootVolumeForTesting(std::optional<VolumeInfo> volume) { Override() = std::move(volume); }
