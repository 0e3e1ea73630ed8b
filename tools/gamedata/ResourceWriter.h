#pragma once

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QString>
#include <QStringList>

// Writes the files of the data folder below one root and remembers every file it
// wrote (by its path relative to the root, with "/" separators), so the inventory
// lists exactly what was generated. Safe to use from several worker threads.
// Every failure throws std::runtime_error: a half-written data folder must stop
// the build rather than ship.
class ResourceWriter {
public:
    explicit ResourceWriter(QString root);

    QString Root() const { return root_; }
    QString AbsolutePath(const QString& relativePath) const;

    void WriteImage(const QString& relativePath, const QImage& image);
    void WriteBytes(const QString& relativePath, const QByteArray& bytes);
    // For a file that another program wrote at AbsolutePath(relativePath).
    void RecordExisting(const QString& relativePath);

    QStringList Written() const; // sorted
    void WriteInventory(const QString& relativePath);

private:
    void EnsureFolderFor(const QString& absolutePath) const;
    void Remember(const QString& relativePath);

    QString root_;
    mutable QMutex mutex_;
    QStringList written_;
};
