#pragma once
// Volumes as the program asks about them: the one the system started from
// (the free-space check at start-up) and the one that holds a given file (a
// download that would not fit). Tests replace the answers.
#include <QString>
#include <functional>
#include <optional>

struct VolumeInfo {
    qint64 FreeSpace = 0; // bytes available to the user
    QString DisplayName;  // the name the file manager shows
};

// The boot volume: the file system that holds "/".
VolumeInfo BootVolume();

// Makes BootVolume answer the given value; none restores the real answer.
void SetBootVolumeForTesting(std::optional<VolumeInfo> volume);

// Bytes available to the user on the volume that holds the path (a file that
// need not exist yet, in an existing folder); -1 when that cannot be told.
qint64 FreeSpaceAt(const QString& path);

// Makes FreeSpaceAt answer through the function; an empty one restores the
// real answer.
void SetFreeSpaceForTesting(std::function<qint64(const QString& path)> answer);
