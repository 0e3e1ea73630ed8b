// The store reached with a link on the way: the player's own link to the
// config folder, or root's link above the home. SQLite opens a file it must
// not follow a link to only by a path without any link on it, so the store's
// recovery (the held settings copied, moved into place or taken in, a damaged
// file moved aside) must go as it goes without a link. Where the store's own
// name is the player's link (a dotfile manager's), the link is the player's
// arrangement: recovery goes the same way beside the file it leads to, and
// the link stays as it is.
#include "platform/files/OwnFolder.h"
#include "platform/registry/RegistryItem.h"
#include "registry_test_support.h"
#include "support/FileContents.h"
#include "support/FileSystemFakes.h"
#include "support/QtPrinting.h"
#include "support/UserChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <functional>
#include <optional>
#include <ostream>
#include <tuple>

namespace {

using IOErrors::Step;
using Standing = RegistryDatabase::Standing;

void Junk(const QString& path, bool inPlace)
{
    const QString junk = inPlace ? path : path + QStringLiteral(".junk");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(QByteArray(qMax<qint64>(file.size(), 4096), '\x5a'));
    file.close();
    if (!inPlace) {
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(junk, path));
    }
}

// What befalls the store the run holds, at its own file (at: the file the
// player's link at its name leads to, where the name is one); file is the
// path the run knows the store by. The store holds Volume=3 and
// \Window\Top=40; "older" is a sound copy of it taken before Top was set.
void PutOlderInItsPlace(const QString&, const QString& at)
{
    ASSERT_TRUE(QFile::remove(at));
    ASSERT_TRUE(QFile::rename(at + QStringLiteral(".older"), at));
}
void Delete(const QString&, const QString& at) { ASSERT_TRUE(QFile::remove(at)); }
void Overwrite(const QString&, const QString& at) { Junk(at, true); }
void RenameJunkOver(const QString&, const QString& at) { Junk(at, false); }
// The run ends; the next start finds the file damaged, or gone.
void OverwriteTillTheNextStart(const QString& file, const QString& at)
{
    RegistryDatabase::Close(file);
    Junk(at, true);
}
void DeleteTillTheNextStart(const QString& file, const QString& at)
{
    RegistryDatabase::Close(file);
    ASSERT_TRUE(QFile::remove(at));
}
// The run ends with a rebuilt copy left beside the store, which lacks Top.
void LeaveACopyTillTheNextStart(const QString& file, const QString& at)
{
    RegistryDatabase::Close(file);
    const QString withTop = at + QStringLiteral(".top");
    ASSERT_TRUE(QFile::copy(at, withTop));
    RegistryItem(Kept + QStringLiteral("\\Window"), false).DeleteValue(QStringLiteral("Top"));
    RegistryDatabase::Close(file);
    ASSERT_TRUE(QFile::rename(withTop, QFileInfo(at).dir().filePath(QStringLiteral("registry-rebuilt-99999.sqlite3"))));
}

struct RecoveryCase {
    const char* name;
    void (*befall)(const QString& file, const QString& at);
    std::optional<Standing> kept; // none: not looked at until the next start opens it
    bool moveRefused;             // neither a no-replace rename nor a link
    QStringList settings;         // what the store at the path holds after
    int setAside;                 // damaged files moved out of the way
};

const QStringList Held{"\\Volume=3", "\\Window\\Top=40"};

const RecoveryCase Recoveries[] = {
    {"AnOlderCopyPutInItsPlace", PutOlderInItsPlace, Standing::Rebuilt, false, Held, 0},
    {"Deleted", Delete, Standing::Rebuilt, false, Held, 0},
    {"DeletedAndTheCopyCannotBeMoved", Delete, Standing::Rebuilt, true, Held, 0},
    {"OverwrittenInPlace", Overwrite, Standing::Rebuilt, false, Held, 1},
    {"RenamedOverByJunk", RenameJunkOver, Standing::Rebuilt, false, Held, 1},
    {"DamagedTillTheNextStart", OverwriteTillTheNextStart, std::nullopt, false, QStringList{"(no key)"}, 1},
    {"DeletedTillTheNextStart", DeleteTillTheNextStart, std::nullopt, false, QStringList{"(no key)"}, 0},
    {"ACopyLeftTillTheNextStart", LeaveACopyTillTheNextStart, std::nullopt, false, Held, 0},
};

void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.name; }

} // namespace

static const char* WayName(ConfigWay way)
{
    switch (way) {
    case ConfigWay::Direct: return "Direct";
    case ConfigWay::PlayersLink: return "PlayersLink";
    case ConfigWay::RootsLinkAbove: return "RootsLinkAbove";
    case ConfigWay::PlayersLinkAtTheName: return "PlayersLinkAtTheName";
    }
    return "";
}

static void PrintTo(ConfigWay way, std::ostream* os) { *os << WayName(way); }

namespace {

class RegistryLinkWay : public ::testing::TestWithParam<std::tuple<ConfigWay, RecoveryCase>> {};

} // namespace

// The player's own store, used by the player: as an ordinary user, so that
// the player's link and root's are not the same user's.
TEST_P(RegistryLinkWay, RecoveryKeepsWhatTheHeldStoreHad)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can lay out root's link and an ordinary user's home";
    const auto& [way, c] = GetParam();
    RegistryScratch scratch(way, OrdinaryUser(), OrdinaryGroup());
    ASSERT_TRUE(scratch.Ready());
    const QString file = scratch.File(), at = scratch.Target();
    const int code = CheckAsUser(OrdinaryUser(), OrdinaryGroup(), [&] {
        Put(Kept, QStringLiteral("Volume"), "3");
        RegistryDatabase::Close(file);
        ASSERT_TRUE(QFile::copy(at, at + QStringLiteral(".older")));
        Put(Kept + QStringLiteral("\\Window"), QStringLiteral("Top"), "40");

        c.befall(file, at);
        if (::testing::Test::HasFatalFailure()) return;
        InjectedFileFaults faults([&](Step step, const QString&) {
            if (!c.moveRefused) return 0;
            return step == Step::RenameNoReplace ? EINVAL : step == Step::Link ? EPERM : 0;
        });
        if (c.kept) {
            EXPECT_EQ(RegistryDatabase::KeepAtPath(file), *c.kept);
        } else {
            RegistryDatabase::Release(file);
        }
        EXPECT_EQ(KeptSettings(), c.settings);
        RegistryDatabase::Close(file);
        EXPECT_EQ(KeptSettings(), c.settings) << "as the next start finds it";
        // Every file of the store beside its own: none beside the player's link.
        EXPECT_EQ(CopiesBeside(at), QStringList()) << "every copy taken in";
        EXPECT_EQ(CopiesBeside(at, QStringLiteral("registry-damaged-*.sqlite3")).size(), c.setAside);
        if (at != file) {
            EXPECT_EQ(QFileInfo(file).symLinkTarget(), at) << "the player's link stays as the player laid it";
            EXPECT_EQ(
                QFileInfo(file).dir().entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList{QFileInfo(file).fileName()});
        }
        // The store is the one the next start uses.
        Put(Kept, QStringLiteral("After"), "5");
        RegistryDatabase::Close(file);
        EXPECT_TRUE(KeptSettings().contains(QStringLiteral("\\After=5"))) << KeptSettings().join(' ').toStdString();
        RegistryDatabase::Close(file);
    });
    EXPECT_EQ(code, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, RegistryLinkWay,
                         ::testing::Combine(::testing::Values(ConfigWay::Direct, ConfigWay::PlayersLink,
                                                              ConfigWay::RootsLinkAbove,
                                                              ConfigWay::PlayersLinkAtTheName),
                                            ::testing::ValuesIn(Recoveries)),
                         [](const ::testing::TestParamInfo<std::tuple<ConfigWay, RecoveryCase>>& info) {
                             return std::string(WayName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
                         });

namespace {

// Whether what the body does is refused as the store may not be kept there.
bool Refused(const std::function<void()>& body)
{
    try {
        body();
    } catch (const RegistryAccessErrorException& error) {
        return RegistryDatabase::IsRefusal(error.ErrorNumber);
    }
    return false;
}

void OpenToAll(const QString& shared, const QString& at)
{
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    ASSERT_TRUE(QFile::remove(at));
}
void RenameTheFolder(const QString&, const QString& at)
{
    const QString folder = QFileInfo(at).absolutePath();
    ASSERT_TRUE(QFile::rename(folder, folder + QStringLiteral(".old")));
}

} // namespace

// The folder behind the player's link keeps the store only where nobody
// else may rename a folder on the way to it and put another there: SQLite
// opens the store, its log and its index by that path. It is judged at the
// start, and again whenever the store is rebuilt, since the folder held
// since the start may have been renamed, or opened to others, meanwhile.
// Then the store is refused for what was found, nothing is made there, and
// the settings held serve the rest of the run.
TEST(RegistryLinkAtTheName, TheFolderItLeadsToIsJudgedWithTheWayToIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can lay out another user's folder and an ordinary user's home";
    const QString way = QStringLiteral(
        "bad owner or permissions (another user may rename or replace a folder on the way to the folder the "
        "registry file's link leads to)");
    const struct Case {
        const char* label;
        uid_t sharedOwner;                                        // of a folder on the way, before the run
        void (*during)(const QString& shared, const QString& at); // none: refused at the start
        bool folderNamed;                                         // the refusal names the folder, else the file
        QString why;
    } cases[] = {
        {"another user's folder on the way", AnotherUser(), nullptr, true, way},
        {"a folder on the way opened to all during the run", OrdinaryUser(), OpenToAll, true, way},
        {"the folder behind the link renamed during the run", OrdinaryUser(), RenameTheFolder, false,
         QStringLiteral("the folder the registry file's link leads to cannot be reached (")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RegistryScratch scratch(ConfigWay::PlayersLinkAtTheName, OrdinaryUser(), OrdinaryGroup());
        ASSERT_TRUE(scratch.Ready());
        const QString file = scratch.File();
        // ~/shared/dotfiles/registry.sqlite3, the player's, behind the player's link.
        const QString shared = QFileInfo(QFileInfo(scratch.Target()).absolutePath()).absolutePath()
                               + QStringLiteral("/shared");
        const QString at = shared + QStringLiteral("/dotfiles/registry.sqlite3");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(at).absolutePath()));
        ASSERT_TRUE(QFile::rename(scratch.Target(), at));
        ASSERT_TRUE(GiveTo(at, OrdinaryUser()) && GiveTo(QFileInfo(at).absolutePath(), OrdinaryUser()));
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0755), 0);
        ASSERT_TRUE(GiveTo(shared, c.sharedOwner));
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_EQ(::symlink(QFile::encodeName(at).constData(), QFile::encodeName(file).constData()), 0);
        ASSERT_TRUE(GiveTo(file, OrdinaryUser()));

        const int code = CheckAsUser(OrdinaryUser(), OrdinaryGroup(), [&] {
            OwnFolder::ForgetRefusals();
            if (!c.during) {
                EXPECT_TRUE(Refused([] { Put(Kept, QStringLiteral("Volume"), "3"); }));
                EXPECT_EQ(ReadFileContents(at), QByteArray()) << "nothing there is read or written";
            } else {
                Put(Kept, QStringLiteral("Volume"), "3");
                RegistryDatabase::Close(file);
                Put(Kept + QStringLiteral("\\Window"), QStringLiteral("Top"), "40");
                c.during(shared, at);
                if (::testing::Test::HasFatalFailure()) return;
                EXPECT_TRUE(Refused([&] { RegistryDatabase::KeepAtPath(file); }));
                EXPECT_EQ(KeptSettings(), Held) << "the settings held serve the rest of the run";
                EXPECT_TRUE(Refused([&] { RegistryDatabase::KeepAtPath(file); })) << "for the rest of the run";
                EXPECT_FALSE(QFileInfo::exists(at)) << "nothing is made where the link leads";
            }
            const QString named = c.folderNamed ? QFileInfo(at).absolutePath() : at;
            const QStringList told = OwnFolder::TakeUntoldRefusals();
            ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
            EXPECT_TRUE(told.front().startsWith(named + QStringLiteral(": ") + c.why)) << told.front().toStdString();
            EXPECT_EQ(QFileInfo(file).symLinkTarget(), at) << "the player's link stays as the player laid it";
            RegistryDatabase::Close(file);
        });
        EXPECT_EQ(code, 0);
    }
}
