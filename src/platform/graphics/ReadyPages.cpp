#include "platform/graphics/ReadyPages.h"

#include <QImageReader>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Below this a picture spans a few pages and the call gains nothing.
constexpr qint64 kLeastBytes = 256 * 1024;
// The largest picture the game draws is the window's backdrop at scale 2,
// 7.3 MB; a header claiming far more is not believed ahead of the decoder.
constexpr qint64 kMostBytes = 32 * 1024 * 1024;

// Faults in the pages that lie wholly inside the image's pixels, for
// writing. The contents stay as they are; a system without the request
// (before Linux 5.14) refuses it and the decoder faults them in as before.
void MakePagesReady(QImage& image)
{
    const auto pageSize = quintptr(sysconf(_SC_PAGESIZE));
    const auto start = quintptr(image.bits());
    const quintptr first = (start + pageSize - 1) & ~(pageSize - 1);
    const quintptr end = (start + quintptr(image.sizeInBytes())) & ~(pageSize - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

} // namespace

QImage ReadWithReadyPages(QImageReader& reader)
{
    QImage image;
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (size.isValid() && format != QImage::Format_Invalid) {
        const qint64 bytes = qint64(size.width()) * size.height() * QImage::toPixelFormat(format).bitsPerPixel() / 8;
        // Qt's own limit, in megabytes, when one is set (0 means none).
        const qint64 qtLimit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
        const qint64 limit = qtLimit > 0 ? std::min(kMostBytes, qtLimit) : kMostBytes;
        if (bytes >= kLeastBytes && bytes <= limit) {
            image = QImage(size, format);
            if (!image.isNull()) MakePagesReady(image);
        }
    }
    // The decoder keeps an image of the size and format it would make itself,
    // and makes its own otherwise.
    if (!reader.read(&image)) return QImage();
    return image;
}
