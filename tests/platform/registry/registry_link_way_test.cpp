// The store reached with a link on the way: the player's own link to the
// config folder, or root's link above the home. SQLite opens a file it must
// not follow a link to only by a path without any link on it, so the store's
// recovery (the held settings copied, moved into place or taken in, a damaged
// file moved aside) must go as it goes without a link.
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

// What befalls the store the run holds. The store holds Volume=3 and
// \Window\Top=40; "older" is a sound copy of it taken before Top was set.
void PutOlderInItsPlace(const QString& file)
{
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".older"), file));
}
void Delete(const QString& file) { ASSERT_TRUE(QFile::remove(file)); }
void Overwrite(const QString& file) { Junk(file, true); }
void RenameJunkOver(const QString& file) { Junk(file, false); }
// The run ends; the next start finds the file damaged.
void OverwriteTillTheNextStart(const QString& file)
{
    RegistryDatabase::Close(file);
    Junk(file, true);
}
// The run ends with a rebuilt copy left beside the store, which lacks Top.
void LeaveACopyTillTheNextStart(const QString& file)
{
    RegistryDatabase::Close(file);
    const QString withTop = file + QStringLiteral(".top");
    ASSERT_TRUE(QFile::copy(file, withTop));
    RegistryItem(Kept + QStringLiteral("\\Window"), false).DeleteValue(QStringLiteral("Top"));
    RegistryDatabase::Close(file);
    ASSERT_TRUE(
        QFile::rename(withTop, QFileInfo(file).dir().filePath(QStringLiteral("registry-rebuilt-99999.sqlite3"))));
}

struct RecoveryCase {
    const char* name;
    void (*befall)(const QString& file);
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
    const QString file = scratch.File();
    const int code = CheckAsUser(OrdinaryUser(), OrdinaryGroup(), [&] {
        Put(Kept, QStringLiteral("Volume"), "3");
        RegistryDatabase::Close(file);
        ASSERT_TRUE(QFile::copy(file, file + QStringLiteral(".older")));
        Put(Kept + QStringLiteral("\\Window"), QStringLiteral("Top"), "40");

        c.befall(file);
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
        EXPECT_EQ(CopiesBeside(file), QStringList()) << "every copy taken in";
        EXPECT_EQ(CopiesBeside(file, QStringLiteral("registry-damaged-*.sqlite3")).size(), c.setAside);
        RegistryDatabase::Close(file);
    });
    EXPECT_EQ(code, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, RegistryLinkWay,
                         ::testing::Combine(::testing::Values(ConfigWay::Direct, ConfigWay::PlayersLink,
                                                              ConfigWay::RootsLinkAbove),
                                            ::testing::ValuesIn(Recoveries)),
                         [](const ::testing::TestParamInfo<std::tuple<ConfigWay, RecoveryCase>>& info) {
                             return std::string(WayName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
                         });
