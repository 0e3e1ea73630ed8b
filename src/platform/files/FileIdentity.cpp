/*
 * Builds identities from stat results, the device and inode pair, or the default unknown identity
 * for an empty or missing name.
 */
#include "platform/files/FileIdentity.h"

#include "platform/files/LocalNames.h"

#include <sys/stat.h>

FileIdentity FileIdentity::Of(const struct stat& st) { return {quint64(st.st_dev), quint64(st.st_ino)}; }

FileIdentity FileIdentity::OfName(const QString& path)
{
    struct stat st;
    if (path.isEmpty() || ::lstat(LocalNames::ToBytes(path).constData(), &st) != 0) return {};
    return Of(st);
}
