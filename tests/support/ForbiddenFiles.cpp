/*
 * Builds a trap of files a page must never open and reports which ones were opened. The
 * constructor makes an "outside" folder in its own temporary folder, puts a small picture and a
 * FIFO there, links the picture into the allowed folder, and watches both outside files with
 * inotify for opens and reads. A test puts PageMarkup into a page, calls LayOutAndDraw so the
 * viewer asks for every resource, then calls Opened to drain the events. The destructor removes
 * the link itself, since it lies outside the temporary folder.
 */
#include "support/ForbiddenFiles.h"

#include "platform/gui/HTMLViewer.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

void LayOutAndDraw(HTMLViewer& viewer)
{
    QTextDocument* document = viewer.NativeBrowser()->document();
    // Without a text width the document has nothing to lay out against; 400 matches the canvas
    // width.
    document->setTextWidth(400);
    // The size is thrown away: asking for it is what forces a full layout.
    document->documentLayout()->documentSize();
    QImage canvas(400, 300, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    // Painting asks for every picture that layout alone might not need.
    document->drawContents(&painter);
}

ForbiddenFiles::ForbiddenFiles(const QString& allowedFolder) : mAllowed(allowedFolder)
{
    QDir(mRoot.path()).mkpath(QStringLiteral("outside"));
    mMarker = mRoot.filePath(QStringLiteral("outside/marker.png"));
    mFifo = mRoot.filePath(QStringLiteral("outside/pipe.png"));
    // A real picture, so a viewer that opened it would also show it.
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    picture.save(mMarker);
    ::mkfifo(QFile::encodeName(mFifo).constData(), 0600);
    QFile::link(mMarker, QDir(mAllowed).filePath(QStringLiteral("inside-link.png")));
    mInotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Each watch descriptor is kept with its path so Opened can map an event back to its file;
    // IN_ACCESS also counts reads made on a handle opened before the watch began.
    for (const QString& path : {mMarker, mFifo})
        mWatches.append(
            {::inotify_add_watch(mInotify, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS), path});
}

ForbiddenFiles::~ForbiddenFiles()
{
    if (mInotify >= 0) ::close(mInotify);
    QFile::remove(QDir(mAllowed).filePath(QStringLiteral("inside-link.png")));
}

QString ForbiddenFiles::PageMarkup() const
{
    const QString markerURL = QUrl::fromLocalFile(mMarker).toString();
    const QString fifoURL = QUrl::fromLocalFile(mFifo).toString();
    // The marker reached from inside the allowed folder by "..".
    const QString climbing = QUrl::fromLocalFile(mAllowed).toString() + QStringLiteral("/../")
                             + QDir(QFileInfo(mAllowed).dir()).relativeFilePath(mMarker);
    const QString link = QUrl::fromLocalFile(QDir(mAllowed).filePath(QStringLiteral("inside-link.png"))).toString();
    // %1 to %6 are the marker path, the marker URL, the climbing URL, the link URL, the FIFO path
    // and the FIFO URL, so the FIFO is also reached as a style sheet and as a CSS background, and
    // the marker URL as a table background.
    return QStringLiteral("<img src=\"/dev/zero\"><img src=\"file:///dev/zero\">"
                          "<link rel=\"stylesheet\" href=\"/dev/zero\">"
                          "<img src=\"%1\"><img src=\"%2\"><img src=\"%3\"><img src=\"%4\">"
                          "<img src=\"%5\"><img src=\"%6\">"
                          "<link rel=\"stylesheet\" href=\"%5\">"
                          "<p style=\"background-image: url(%6)\">styled</p>"
                          "<table background=\"%2\"><tr><td>cell</td></tr></table>"
                          "<img src=\"data:image/png;base64,iVBORw0KGgo=\">"
                          "<img src=\"qrc:/qt-project.org/styles/commonstyle/images/file-16.png\">"
                          "<img src=\"https://127.0.0.1:1/picture.png\">")
        .arg(mMarker, markerURL, climbing, link, mFifo, fifoURL);
}

QStringList ForbiddenFiles::Opened()
{
    alignas(inotify_event) char buffer[4096];
    ssize_t got;
    // The descriptor does not block, so the loop ends once read finds no more events.
    while ((got = ::read(mInotify, buffer, sizeof buffer)) > 0) {
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            for (const Watch& watch : mWatches)
                if (watch.Descriptor == event->wd && !mOpened.contains(watch.Path)) mOpened << watch.Path;
            // Events vary in length: each is its header plus len bytes of name, and one read can
            // hold several.
            at += sizeof(inotify_event) + event->len;
        }
    }
    // Paths build up across calls, each listed once, in the order first seen.
    return mOpened;
}
