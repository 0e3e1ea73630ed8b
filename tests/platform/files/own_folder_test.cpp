// The rule for a folder the program keeps for itself: made 0700 where it is
// missing, used where it is the player's (others' write access taken away
// first), never where it is another user's, and reached only through links
// the walk's rule follows.
#include "platform/files/OwnFolder.h"

#include "platform/files/BinaryStream.h"
#include "platform/runtime/Exceptions.h"

#include "support/UserChild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Encodes with the local file-name encoding, so the POSIX calls below get the same bytes Qt would
// use for this path.
QByteArray Bytes(const QString& path) { return QFile::encodeName(path); }

mode_t ModeOf(const QString& path)
{
    struct stat st {};
    // lstat does not follow a final link, so a link reports its own mode, and a path that cannot
    // be read reads as mode 0.
    if (::lstat(Bytes(path).constData(), &st) != 0) return 0;
    // The 07777 mask keeps the permission bits plus set-user-ID, set-group-ID and sticky, and
    // drops the file type; a folder made 02755 reads back as 02755.
    return st.st_mode & 07777;
}

// Makes a folder with exactly that mode, owned by the user.
bool MakeFolder(const QString& path, mode_t mode, uid_t owner)
{
    // mkdir's mode is narrowed by the umask, so chmod sets the exact bits afterwards; 02777 could
    // not come from mkdir alone under a umask of 022. The first step that fails stops the chain
    // and answers false.
    return ::mkdir(Bytes(path).constData(), 0700) == 0 && ::chmod(Bytes(path).constData(), mode) == 0
           && GiveTo(path, owner);
}

bool MakeLink(const QString& target, const QString& at, uid_t owner)
{
    // The owner given matters in the sticky-folder cases, where the link belongs to someone other
    // than the folder holding it.
    return ::symlink(Bytes(target).constData(), Bytes(at).constData()) == 0 && GiveTo(at, owner);
}

struct FolderCase {
    const char* Label;
    // Prepares the case in the scratch folder; answers the path to keep.
    std::function<QString(const QString& scratch)> Prepare;
    // Whether Keep should answer a folder and an empty refusal; where false, it should answer no
    // folder and a non-empty refusal.
    bool Used;
    mode_t ModeAfter; // of the folder the path leads to; 0: not looked at
    // Read only where Used is true; it is stat'ed with links followed, so for the link case it
    // names the real folder, not the link.
    const char* Held; // where the folder held lies, within the scratch folder
};

} // namespace

TEST(OwnFolder, IsUsedOnlyWhereItIsThePlayers)
{
    if (::geteuid() != 0) GTEST_SKIP() << "other users' folders need root to be planted";
    // Because of the skip above, me is always 0 here, so "the player's" folders in these cases are
    // root's.
    const uid_t me = ::geteuid();
    const uid_t other = AnotherUser();
    // The folder to keep, made "own" in the scratch folder with that mode and owner.
    const auto folder = [](mode_t mode, uid_t owner) {
        // An empty path on failure makes the ASSERT_FALSE in the loop stop that case as not
        // planted.
        return [=](const QString& s) { return MakeFolder(s + "/own", mode, owner) ? s + "/own" : QString(); };
    };
    const std::vector<FolderCase> cases = {
        {"missing, with its parent", [](const QString& s) { return s + QStringLiteral("/base/own"); }, true, 0700,
         "/base/own"},
        {"the player's 0700", folder(0700, me), true, 0700, "/own"},
        {"the player's 0755", folder(0755, me), true, 0755, "/own"},
        {"the player's 0775: closed to 0755", folder(0775, me), true, 0755, "/own"},
        {"the player's 2777: closed, set-group-ID kept", folder(02777, me), true, 02755, "/own"},
        {"another user's 0777", folder(0777, other), false, 0777, nullptr},
        {"another user's 0755", folder(0755, other), false, 0755, nullptr},
        {"the player's link to a folder of the player's",
         [&](const QString& s) {
             return MakeFolder(s + "/real", 0700, me) && MakeLink(s + "/real", s + "/own", me) ? s + "/own" : QString();
         },
         true, 0700, "/real"},
        {"another user's link in a sticky folder",
         [&](const QString& s) {
             return MakeFolder(s + "/real", 0700, me) && MakeFolder(s + "/shared", 01777, me)
                            && MakeLink(s + "/real", s + "/shared/own", other)
                        ? s + "/shared/own"
                        : QString();
         },
         false, 0, nullptr},
        {"a link in its place where it is missing, in a sticky folder",
         [&](const QString& s) {
             return MakeFolder(s + "/shared", 01777, me) && MakeLink(s + "/elsewhere", s + "/shared/own", other)
                        ? s + "/shared/own"
                        : QString();
         },
         false, 0, nullptr},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.Label);
        // Each case gets a fresh scratch folder, so no case sees another's files or links.
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString path = c.Prepare(scratch.path());
        ASSERT_FALSE(path.isEmpty());
        const OwnFolder::Kept kept = OwnFolder::Keep(path);
        // The refusal is printed on failure, so a wrong verdict shows the words Keep gave.
        EXPECT_EQ(kept.Folder != nullptr, c.Used) << kept.Refusal.toStdString();
        EXPECT_EQ(kept.Refusal.isEmpty(), c.Used);
        if (c.Used) {
            ASSERT_NE(kept.Folder, nullptr);
            struct stat held {};
            ASSERT_EQ(::fstat(kept.Folder->Descriptor(), &held), 0);
            struct stat expected {};
            ASSERT_EQ(::stat(Bytes(scratch.path() + QString::fromLatin1(c.Held)).constData(), &expected), 0);
            // Matching inodes prove the held descriptor is the folder at Held, e.g. "/real" behind
            // the link, and not merely some folder opened by that name.
            EXPECT_EQ(held.st_ino, expected.st_ino);
        }
        if (c.ModeAfter != 0) {
            // canonicalPath resolves links, so the mode checked is the mode of the folder the path
            // leads to; the 0775 case must read 0755 here.
            EXPECT_EQ(ModeOf(QDir(path).canonicalPath()), c.ModeAfter);
        }
        // Only the last case plants a dangling link to "elsewhere"; its absence shows Keep did not
        // create the missing folder through that link.
        EXPECT_FALSE(QFile::exists(scratch.path() + QStringLiteral("/elsewhere"))) << "nothing made through a link";
    }
}

TEST(OwnFolder, AnotherUsersFolderIsRefusedInTheShellsWordsAndToldOnce)
{
    if (::geteuid() != 0) GTEST_SKIP() << "other users' folders need root to be planted";
    // Refusals remembered by earlier tests would otherwise make the count below wrong.
    OwnFolder::ForgetRefusals();
    QTemporaryDir scratch;
    const QString path = scratch.path() + QStringLiteral("/own");
    ASSERT_TRUE(MakeFolder(path, 0777, AnotherUser()));
    const OwnFolder::Kept kept = OwnFolder::Keep(path);
    EXPECT_TRUE(kept.Refusal.contains(QStringLiteral("bad owner or permissions"))) << kept.Refusal.toStdString();
    // Keeping the same refused path again must not add a second entry to be told.
    OwnFolder::Keep(path);
    const QStringList told = OwnFolder::TakeUntoldRefusals();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().startsWith(path));
    // Taking the refusals empties them, so a second take finds nothing.
    EXPECT_TRUE(OwnFolder::TakeUntoldRefusals().isEmpty());
}

TEST(OwnFolder, FilesInsideCountOnlyWhereTheyAreThePlayersWithOneName)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    QTemporaryDir scratch;
    // The path does not exist yet, so Keep makes it, as in the "missing" case.
    const OwnFolder::Kept kept = OwnFolder::Keep(scratch.path() + QStringLiteral("/own"));
    ASSERT_NE(kept.Folder, nullptr);
    const QString own = kept.Path;
    // CreateOwnFile answers a descriptor, or a negative number where it makes nothing; the
    // descriptor is closed at once since only the file's mode matters here.
    const int made = OwnFolder::CreateOwnFile(*kept.Folder, QStringLiteral("mine"));
    ASSERT_GE(made, 0);
    ::close(made);
    EXPECT_EQ(ModeOf(own + "/mine"), 0600u);
    EXPECT_LT(OwnFolder::CreateOwnFile(*kept.Folder, QStringLiteral("mine")), 0) << "never over a name";
    QFile(own + "/theirs").open(QIODevice::WriteOnly);
    ASSERT_TRUE(GiveTo(own + "/theirs", AnotherUser()));
    QFile(own + "/twice").open(QIODevice::WriteOnly);
    // A hard link gives "twice" a link count of 2, which is what "one name" in the test's name
    // rules out.
    ASSERT_EQ(::link(Bytes(own + "/twice").constData(), Bytes(own + "/twice-again").constData()), 0);
    // The link target is relative, so it resolves inside the kept folder to "mine".
    ASSERT_EQ(::symlink("mine", Bytes(own + "/link").constData()), 0);
    const struct {
        const char* Name;
        bool Own;
    } files[] = {{"mine", true}, {"theirs", false}, {"twice", false}, {"link", false}, {"missing", false}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.Name);
        const QString name = QString::fromLatin1(file.Name);
        EXPECT_EQ(OwnFolder::IsOwnFile(kept.Folder->Look(name)), file.Own);
        bool opened = false;
        // OpenOwnIn may either answer null or throw IOException; both count as not opened.
        try {
            opened = BinaryStream::OpenOwnIn(kept.Folder, name) != nullptr;
        } catch (const IOException&) {
        }
        EXPECT_EQ(opened, file.Own);
    }
}
