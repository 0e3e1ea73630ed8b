#pragma once
// A file as the system tells one from another, whatever names it has: what
// lets a writer see whether a name in a folder others may write to still
// names the file it made there.
#include <QString>

#include <QtGlobal>

struct stat;

struct FileIdentity {
    quint64 Device = 0;
    quint64 Inode = 0;
    bool operator==(const FileIdentity&) const = default;
    bool Known() const { return Inode != 0; }

    static FileIdentity Of(const struct stat& st);
    // What the name itself names, a link not followed; unknown for nothing.
    static FileIdentity OfName(const QString& path);
};
