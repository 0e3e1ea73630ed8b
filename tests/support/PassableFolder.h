#pragma once
// A scratch folder in /tmp that every user may pass through and only root
// may change (0755): where a test running as root plants folders and files of
// other owners and modes for a child running as an ordinary user, who could
// not reach them inside the suite's own 0700 temporary folder.
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

class PassableFolder : public QTemporaryDir {
public:
    PassableFolder() : QTemporaryDir(QStringLiteral("/tmp/quillmere-passable-XXXXXX"))
    {
        ::chmod(QFile::encodeName(path()).constData(), 0755);
    }
};
