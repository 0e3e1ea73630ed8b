#pragma once
// Files a page must never open, watched for any open (inotify): a picture
// outside every allowed folder, a FIFO beside it (which would also hold a
// reader that waits for a writer), and a link to the picture placed inside
// the folder a page may use. PageMarkup names them, and /dev/zero, in every
// way a page can: absolute paths, file URLs, "..", style sheets, CSS
// pictures, and data: and qrc: addresses besides.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class HTMLViewer;

// Lays the viewer's page out and draws it, as showing it would, so that every
// picture and style sheet the page names is asked for.
void LayOutAndDraw(HTMLViewer& viewer);

class ForbiddenFiles {
public:
    // allowedFolder: where the link goes (the viewer's resource folder).
    explicit ForbiddenFiles(const QString& allowedFolder);
    ~ForbiddenFiles();
    ForbiddenFiles(const ForbiddenFiles&) = delete;
    ForbiddenFiles& operator=(const ForbiddenFiles&) = delete;

    // Markup to put inside a page's body.
    QString PageMarkup() const;
    // The watched files something opened or read since the watch began.
    QStringList Opened();

    QString Marker() const { return mMarker; }
    QString Fifo() const { return mFifo; }

private:
    QTemporaryDir mRoot;
    QString mAllowed, mMarker, mFifo;
    int mInotify = -1;
    QStringList mOpened;
    struct Watch {
        int Descriptor;
        QString Path;
    };
    QList<Watch> mWatches;
};
