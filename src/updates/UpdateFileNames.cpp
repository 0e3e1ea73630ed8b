#include "updates/UpdateFileNames.h"

#include "storage/FileNames.h"

#include <QUrl>

namespace UpdateFileNames {

namespace {

const QString kProduct = QStringLiteral("Quillmere II");

// The extensions of the installer and archive types a maker posts.
struct TypeExtension {
    const char* Type;
    const char* Extension;
};
constexpr TypeExtension kTypeExtensions[] = {
    {"application/vnd.debian.binary-package", ".deb"},
    {"application/x-debian-package", ".deb"},
    {"application/x-rpm", ".rpm"},
    {"application/x-redhat-package-manager", ".rpm"},
    {"application/vnd.appimage", ".AppImage"},
    {"application/x-iso9660-appimage", ".AppImage"},
    {"application/x-compressed-tar", ".tar.gz"},
    {"application/x-xz-compressed-tar", ".tar.xz"},
    {"application/x-tar", ".tar"},
    {"application/gzip", ".gz"},
    {"application/x-gzip", ".gz"},
    {"application/zip", ".zip"},
    {"application/x-zip-compressed", ".zip"},
};

QString ExtensionFor(const QString& contentType)
{
    const QString type = contentType.section(u';', 0, 0).trimmed().toLower();
    for (const TypeExtension& known : kTypeExtensions)
        if (type == QLatin1String(known.Type)) return QLatin1String(known.Extension);
    return QString();
}

// The text as a plain file name: empty when it holds a separator or a
// control character; invisible format characters (a right-to-left override
// that makes "evil\u202Eexe.txt" read as a text file) and leading dots (a
// hidden file, "..") are dropped.
QString PlainName(const QString& text)
{
    QString name;
    for (const char32_t c : text.toUcs4()) {
        if (QChar::category(c) == QChar::Other_Control || c == U'/' || c == U'\\' || c == 0) return QString();
        if (QChar::category(c) == QChar::Other_Format) continue;
        name += QString::fromUcs4(&c, 1);
    }
    qsizetype dots = 0;
    while (dots < name.size() && name[dots] == QLatin1Char('.')) ++dots;
    return name.mid(dots);
}

} // namespace

QString SafeFileName(const QString& url)
{
    // The last field of the path as sent, decoded only then, so an encoded
    // separator cannot hide a path inside the name.
    const QString field = QUrl(url).path(QUrl::FullyEncoded).section(QLatin1Char('/'), -1);
    return PlainName(QUrl::fromPercentEncoding(field.toLatin1()));
}

QString ProductFileName(const QString& version, const QString& contentType)
{
    const QString plain = version.trimmed();
    // A word after the version, so that the number of a further name
    // (Setup2) never reads as part of the version (2.0.42).
    const QString versioned = plain.isEmpty() ? QString()
                                              : PlainName(kProduct + u' ' + plain + QStringLiteral(" Setup"));
    return (versioned.isEmpty() ? kProduct + QStringLiteral(" Setup") : versioned) + ExtensionFor(contentType);
}

QString NumberedName(const QString& name, int n)
{
    if (n <= 1) return name;
    // What follows the last dot is no extension when it holds a space
    // ("Quillmere II 2.0.4 Setup"): the number goes at the end.
    const QString extension = FolderItemExtension::FileExtension(name);
    if (extension.contains(u' ')) return name + QString::number(n);
    return FolderItemExtension::FileNameWithoutExtension(name) + QString::number(n) + extension;
}

} // namespace UpdateFileNames
