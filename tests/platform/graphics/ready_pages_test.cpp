// Decoding into pixels made ready beforehand gives exactly what the decoder
// gives alone, and a header is never trusted with more memory than the
// decoder would spend.
#include "platform/graphics/ReadyPages.h"
#include "support/ProcessMemory.h"
#include "support/TestRuntime.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A picture with a different colour in every pixel, and transparency where asked.
QImage Pattern(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y,
                                QColor(x % 256, y % 256, (x * y) % 256, image.hasAlphaChannel() ? (x + y) % 256 : 255));
    return image;
}

QImage ReadyRead(const QString& path)
{
    QImageReader reader(path);
    return ReadWithReadyPages(reader);
}

quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (24 - 8 * i));
}

// The most the process has ever held resident: pages made ready and freed
// again within the call still count.
qint64 PeakResidentKilobytes() { return StatusKilobytes("VmHWM:"); }

} // namespace

TEST(ReadyPages, PicturesDecodeExactlyAsTheDecoderAloneGivesThem)
{
    EnsureTestRuntime();
    QTemporaryDir folder;
    struct Case {
        const char* name;
        QImage picture;
        const char* format;
    } cases[] = {
        {"opaque.png", Pattern(600, 400, QImage::Format_RGB32), "png"},
        {"transparent.png", Pattern(600, 400, QImage::Format_ARGB32), "png"},
        {"deep.png", Pattern(300, 300, QImage::Format_RGBA64), "png"},
        {"photo.jpg", Pattern(600, 400, QImage::Format_RGB32), "jpeg"},
        {"small.png", Pattern(20, 10, QImage::Format_ARGB32), "png"}, // too small for the pages to matter
    };
    for (const Case& c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(c.picture.save(path, c.format)) << c.name;
        const QImage plain(path);
        const QImage ready = ReadyRead(path);
        ASSERT_FALSE(ready.isNull()) << c.name;
        EXPECT_EQ(ready.format(), plain.format()) << c.name;
        EXPECT_EQ(ready, plain) << c.name;
    }
}

TEST(ReadyPages, ABodyCutShortGivesNoPictureAsWithTheDecoderAlone)
{
    EnsureTestRuntime();
    QTemporaryDir folder;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Pattern(600, 400, QImage::Format_ARGB32).save(&buffer, "png"));
    const QString path = folder.filePath(QStringLiteral("cut.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png.left(png.size() / 2));
    file.close();
    ASSERT_TRUE(QImage(path).isNull());
    EXPECT_TRUE(ReadyRead(path).isNull());
}

// A header may claim any size: one of 20000 × 20000 pixels (1.6 GB) with
// nothing behind it must cost no more than the decoder alone spends on it,
// rather than 1.6 GB made ready.
TEST(ReadyPages, AHeaderClaimingAHugePictureIsNotBelieved)
{
    EnsureTestRuntime();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Pattern(4, 4, QImage::Format_ARGB32).save(&buffer, "png"));
    // Width and height of the IHDR chunk, then its checksum over type and data.
    PutBigEndian(png, 16, 20000);
    PutBigEndian(png, 20, 20000);
    PutBigEndian(png, 29, Crc32(png.mid(12, 17)));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("huge.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    file.close();
    ASSERT_EQ(QImageReader(path).size(), QSize(20000, 20000)) << "the header was not taken as written";

    // With Qt's limit and without it (0): the program's own bound holds either
    // way. The decoder alone goes first: what it spends by itself (without a
    // limit it makes the image it was promised) is the measure.
    const int qtLimit = QImageReader::allocationLimit();
    for (const int limit : {qtLimit, 0}) {
        QImageReader::setAllocationLimit(limit);
        EXPECT_TRUE(QImageReader(path).read().isNull()) << limit;
        const qint64 before = PeakResidentKilobytes();
        EXPECT_TRUE(ReadyRead(path).isNull()) << limit;
        EXPECT_LT(PeakResidentKilobytes() - before, 64 * 1024) << "the claimed size was made ready, limit " << limit;
    }
    QImageReader::setAllocationLimit(qtLimit);
}
