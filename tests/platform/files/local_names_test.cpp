// File names as bytes: every name the system can hold comes back to the same
// bytes, and a file whose name is not UTF-8 is found and read by it.
#include "platform/files/BinaryStream.h"
#include "platform/files/LocalNames.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(LocalNames, EveryNameComesBackToItsBytes)
{
    // Each name as raw bytes, with whether those bytes are valid UTF-8; the non-UTF-8 cases cover
    // a stray Latin-1 byte, truncation, overlong forms, surrogates, values past the last code
    // point and lone continuation bytes.
    const struct {
        const char* what;
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {"plain", "saved game.qre", true},
        {"accents and a sign beyond the first plane", "caf\xc3\xa9 \xf0\x9f\x8e\xae.qre", true},
        {"a Latin-1 byte", "caf\xe9.qre", false},
        {"a lone 0xFF", "\xff", false},
        {"a character cut short", "a\xe2\x82", false},
        {"an overlong slash",
         "a\xc0\xaf"
         "b",
         false},
        {"an encoded surrogate", "\xed\xb2\x80", false},
        {"past U+10FFFF", "\xf4\x90\x80\x80", false},
        {"a continuation byte alone", "\x80x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = LocalNames::FromBytes(c.bytes);
        // Decoding and re-encoding must give back exactly the original bytes, including for
        // sequences that are not UTF-8.
        EXPECT_EQ(LocalNames::ToBytes(name), c.bytes);
        if (c.utf8) {
            // Where the bytes are valid UTF-8, the decoded name must be the ordinary UTF-8
            // reading, so readable names look as expected.
            EXPECT_EQ(name, QString::fromUtf8(c.bytes));
        } else {
            // Qt's decoder replaces invalid sequences, so its round trip loses bytes; this shows
            // each such case needs more than Qt's decoding.
            EXPECT_NE(QString::fromUtf8(c.bytes).toUtf8(), c.bytes) << "Qt's own decoding keeps it already";
        }
    }
}

TEST(LocalNames, AFileWhoseNameIsNotUTF8IsFoundAndRead)
{
    QTemporaryDir dir;
    // The name ends in bytes 0xFF and 0xE9, which are not UTF-8; O_EXCL makes sure a fresh file is
    // created.
    const QByteArray path = LocalNames::ToBytes(dir.path()) + "/game \xff\xe9.qre";
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "held", 4), 4);
    ::close(fd);

    const auto item = std::make_shared<FolderItem>(LocalNames::FromBytes(path));
    EXPECT_TRUE(item->Exists());
    EXPECT_EQ(BinaryStream::Open(item)->Read(10), QByteArray("held"));
    // A sibling written through the item's own name lands beside it, not elsewhere.
    const auto copy = item->Parent()->Child(item->Name() + QStringLiteral(".copy"));
    BinaryStream::Create(copy, false)->Write("copied");
    // The check uses the raw bytes, so the copy must sit beside the original under the original
    // name's exact bytes.
    EXPECT_EQ(::access((path + ".copy").constData(), F_OK), 0);
}

TEST(LocalNames, ALinkLeadsToAFileWhoseNamesAreNotUTF8)
{
    QTemporaryDir dir;
    const QByteArray folder = LocalNames::ToBytes(dir.path()) + "/saves \xe9";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const QByteArray target = folder + "/game \xff.qre";
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const QByteArray link = LocalNames::ToBytes(dir.path()) + "/link.qre";
    // The target is relative, so it resolves against the link's folder, and both the folder and
    // the file in it carry non-UTF-8 names.
    ASSERT_EQ(::symlink("saves \xe9/game \xff.qre", link.constData()), 0);

    const FolderItemPtr found = std::make_shared<FolderItem>(LocalNames::FromBytes(link))->FinalTarget();
    EXPECT_EQ(LocalNames::ToBytes(found->NativePath()), target);
    EXPECT_TRUE(found->Exists());
}
