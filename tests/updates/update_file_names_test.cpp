// The name the installer gets in the Downloads folder: from the address
// where it is a plain file name, else the product and version.
#include "updates/UpdateFileNames.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(DownloadNames, OnlyAPlainFileNameIsTakenFromTheAddress)
{
    const struct {
        const char* url;
        const char* name;
    } cases[] = {
        {"https://h/dl/Setup.exe?x=1", "Setup.exe"},
        {"https://h/dl/My%20Setup.exe", "My Setup.exe"},
        {"https://h/dl/", ""},
        {"https://h/dl/..", ""},
        {"https://h/dl/..%2F..%2F.bashrc", ""},
        {"https://h/dl/a%5Cb.exe", ""},
        {"https://h/dl/bad%0Aname.exe", ""},
        // Format characters are dropped: the name reads as it is.
        {"https://h/dl/evil%E2%80%AEexe.txt", "evilexe.txt"},
        {"https://h/dl/Set%E2%80%8Bup%EF%BB%BF.exe", "Setup.exe"},
        {"https://h/dl/a%F3%A0%80%81b.exe", "ab.exe"}, // a tag character, beyond 16 bits
        // No hidden files: leading dots go.
        {"https://h/dl/.bashrc", "bashrc"},
        {"https://h/dl/..profile", "profile"},
        {"https://h/dl/%E2%80%AE.bashrc", "bashrc"},
        {"https://h/dl/...", ""},
        {"https://h/dl/%E2%80%AE", ""},
        {"https://h/dl/Setup.1.exe", "Setup.1.exe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateFileNames::SafeFileName(QString::fromLatin1(c.url)), QString::fromLatin1(c.name)) << c.url;
}

TEST(DownloadNames, FurtherNamesCountFromTwoBeforeTheExtension)
{
    const struct {
        const char* name;
        int n;
        const char* numbered;
    } cases[] = {
        {"Setup.exe", 1, "Setup.exe"},
        {"Setup.exe", 2, "Setup2.exe"},
        {"Setup.exe", 3, "Setup3.exe"},
        {"Tool", 2, "Tool2"},
        {"Quillmere II 2.0.4 Setup.deb", 2, "Quillmere II 2.0.4 Setup2.deb"},
        // No extension: the number must not land inside the version.
        {"Quillmere II 2.0.4 Setup", 2, "Quillmere II 2.0.4 Setup2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateFileNames::NumberedName(QString::fromUtf8(c.name), c.n), QString::fromUtf8(c.numbered))
            << c.name << " " << c.n;
}

TEST(DownloadNames, WithoutANameFromTheAddressTheProductAndVersionServe)
{
    const struct {
        QString version;
        const char* type;
        const char* name;
    } cases[] = {
        {QStringLiteral("2.0.4"), "application/vnd.debian.binary-package", "Quillmere II 2.0.4 Setup.deb"},
        {QStringLiteral("2.0.4"), "Application/ZIP; charset=binary", "Quillmere II 2.0.4 Setup.zip"},
        {QStringLiteral("2.0.4"), "application/x-compressed-tar", "Quillmere II 2.0.4 Setup.tar.gz"},
        {QStringLiteral("2.0.4"), "application/octet-stream", "Quillmere II 2.0.4 Setup"},
        {QStringLiteral("2.0.4"), "", "Quillmere II 2.0.4 Setup"},
        {QString(), "application/zip", "Quillmere II Setup.zip"},
        // The feed's version is outside input too.
        {QStringLiteral("../../.bashrc"), "", "Quillmere II Setup"},
        {QStringLiteral("2.0\\4"), "", "Quillmere II Setup"},
        {QStringLiteral("2.0\n4"), "", "Quillmere II Setup"},
        {QStringLiteral("2.0\u202E4"), "", "Quillmere II 2.04 Setup"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateFileNames::ProductFileName(c.version, QString::fromLatin1(c.type)), QString::fromUtf8(c.name))
            << c.version.toStdString() << " " << c.type;
}

} // namespace
