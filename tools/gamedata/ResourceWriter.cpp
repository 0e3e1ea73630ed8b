/*
 * Writes generated files below one root folder and keeps the list of every relative path it has
 * produced or accepted. Each write creates the parent folders, writes the file and only then
 * records the path under the mutex; recording a path a second time throws. The inventory is built
 * from the sorted list and written through WriteBytes, so its own path is recorded only after its
 * text is built and does not appear in it.
 */
#include "ResourceWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMutexLocker>
#include <stdexcept>

ResourceWriter::ResourceWriter(QString root) : root_(std::move(root)) {}

// Joined with "/" exactly as given; the relative path is not normalised.
QString ResourceWriter::AbsolutePath(const QString& relativePath) const { return root_ + "/" + relativePath; }

void ResourceWriter::EnsureFolderFor(const QString& absolutePath) const
{
    const QString folder = QFileInfo(absolutePath).absolutePath();
    // mkpath also succeeds when the folder already exists, so many files in one folder each pass
    // this check.
    if (!QDir().mkpath(folder)) throw std::runtime_error("cannot create folder " + folder.toStdString());
}

void ResourceWriter::Remember(const QString& relativePath)
{
    QMutexLocker lock(&mutex_);
    // The check runs after the file is on disk, so a duplicate is reported after the second write
    // has already replaced the first.
    if (written_.contains(relativePath)) throw std::runtime_error("generated twice: " + relativePath.toStdString());
    written_.append(relativePath);
}

void ResourceWriter::WriteImage(const QString& relativePath, const QImage& image)
{
    if (image.isNull()) throw std::runtime_error("empty picture for " + relativePath.toStdString());
    const QString path = AbsolutePath(relativePath);
    EnsureFolderFor(path);
    QImageWriter writer(path, "png");
    // For PNG the quality chooses the zlib level; the middle keeps files small
    // and the whole run within a few seconds.
    writer.setQuality(70);
    // A copy is changed so the caller's image keeps its own ratio and resolution; ratio 1 saves it
    // at its pixel size.
    QImage plain = image;
    plain.setDevicePixelRatio(1.0);
    // 72 dpi, the resolution the game's pictures are measured in.
    plain.setDotsPerMeterX(2835);
    plain.setDotsPerMeterY(2835);
    if (!writer.write(plain))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + writer.errorString().toStdString());
    Remember(relativePath);
}

void ResourceWriter::WriteBytes(const QString& relativePath, const QByteArray& bytes)
{
    const QString path = AbsolutePath(relativePath);
    EnsureFolderFor(path);
    QFile file(path);
    // A short write or a failed flush also throws; Truncate replaces any earlier file of that
    // name.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
    Remember(relativePath);
}

void ResourceWriter::RecordExisting(const QString& relativePath)
{
    const QFileInfo info(AbsolutePath(relativePath));
    // A zero-byte file counts as missing.
    if (!info.isFile() || info.size() == 0)
        throw std::runtime_error("expected file missing or empty: " + relativePath.toStdString());
    Remember(relativePath);
}

QStringList ResourceWriter::Written() const
{
    QMutexLocker lock(&mutex_);
    QStringList sorted = written_;
    // The copy is taken under the lock and sorted, so the order does not depend on which thread
    // finished first.
    sorted.sort();
    return sorted;
}

void ResourceWriter::WriteInventory(const QString& relativePath)
{
    QByteArray text;
    for (const QString& line : Written()) text += line.toUtf8() + "\n";
    WriteBytes(relativePath, text);
}
