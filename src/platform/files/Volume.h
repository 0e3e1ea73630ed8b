#pragma once
// Volumes as the program asks about them: the one the system started from
// (the free-space check at start-up) and the one that holds a given file (a
// download that would not fit). Tests replace the answers.
#include <QString>

struct VolumeInfo {
    qint64 FreeSpace = 0; // bytes available to the user
    QString DisplayName;  // the name the file manager shows
};

// The boot volume: the file system that holds "/".
VolumeInfo BootVolume();

// Bytes available to the user on the volume that holds the path (a file that
// need not exist yet, in an existing folder); -1 when that cannot be told.
qint64 FreeSpaceAt(const QString& path);

// The system's answers to both questions; a test's volumes override either.
class VolumeFacts {
public:
    virtual ~VolumeFacts() = default;
    virtual VolumeInfo BootVolume();
    virtual qint64 FreeSpaceAt(const QString& path);
};

// Installs facts (not owned); nullptr restores the system's. Answers the previous ones.
VolumeFacts* SetVolumeFacts(VolumeFacts* facts);
