#include "platform/files/Volume.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace {
std::optional<VolumeInfo>& Override()
{
    static std::optional<VolumeInfo> volume;
    return volume;
}

std::function<qint64(const QString&)>& FreeSpaceOverride()
{
    static std::function<qint64(const QString&)> answer;
    return answer;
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

qint64 FreeSpaceAt(const QString& path)
{
    if (FreeSpaceOverride()) return FreeSpaceOverride()(path);
    const QStorageInfo volume(QFileInfo(path).absolutePath());
    return volume.isValid() && volume.isReady() ? volume.bytesAvailable() : -1;
}

void SetFreeSpaceForTesting(std::function<qint64(const QString& path)> answer)
{
    FreeSpaceOverride() = std::move(answer);
}
