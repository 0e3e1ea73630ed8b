#pragma once
// The volume the system started from, as the free-space check at start-up
// needs it. Tests replace the answer.
#include <QString>
#include <optional>

struct VolumeInfo {
    qint64 FreeSpace = 0;   // bytes available to the user
    QString DisplayName;    // the name the file manager shows
};

// The boot volume: the file system that holds "/".
VolumeInfo BootVolume();

// Makes BootVolume answer the given value; none restores the real answer.
void SetBootVolumeForTesting(std::optional<VolumeInfo> volume);
