// A store that cannot be opened for writing (a full disk, a folder or mount
// where nothing can be made) is still read, whole, where SQLite can read it
// without writing beside it; a log whose pages cannot be reached that way
// makes it unreadable, never a source of older values.
#include "platform/files/OwnFolder.h"
#include "platform/registry/RegistryItem.h"
#include "platform/runtime/Exceptions.h"
#include "registry_test_support.h"
#include "support/QtPrinting.h"
#include "support/SqliteDiskFaults.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sqlite3.h>

namespace {

using Fault = SqliteDiskFaults::Fault;

QString Volume() { return RegistryItem(Kept, false).RawValue(QStringLiteral("Volume")).value_or(RegistryValue()).Text; }

bool Beside(const QString& file, const char* suffix) { return QFile::exists(file + QLatin1String(suffix)); }

// How the last run left the store.
enum class Left {
    Alone,         // closed: the file alone holds every setting ("1")
    LogAndIndex,   // cut off after a write: the log holds "2", its index beside it
    LogWithoutIdx, // the same, the index gone
    LogShortIndex, // the same, the index cut short as an opening refused for room leaves it
};

void Leave(const QString& file, Left left)
{
    Put(Kept, QStringLiteral("Volume"), "1");
    RegistryDatabase::Close(file);
    ASSERT_FALSE(Beside(file, "-shm"));
    if (left == Left::Alone) return;
    // A run that ends without closing the store leaves its last write in the log.
    ASSERT_EQ(RunInChild([] {
                  Put(Kept, QStringLiteral("Volume"), "2");
                  _exit(0);
              }),
              0);
    ASSERT_GT(QFileInfo(file + QStringLiteral("-wal")).size(), 0);
    ASSERT_TRUE(Beside(file, "-shm"));
    if (left == Left::LogWithoutIdx) {
        ASSERT_TRUE(QFile::remove(file + QStringLiteral("-shm")));
    }
    if (left == Left::LogShortIndex) {
        ASSERT_TRUE(QFile::resize(file + QStringLiteral("-shm"), 3));
    }
}

struct Case {
    const char* label;
    Left left;
    Fault fault;
    const char* read; // what the value reads while the fault lasts; nullptr: the store cannot be read
    bool readOnly;    // read into memory, writes refused
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class RegistryReadOnly : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { OwnFolder::ForgetRefusals(); }
    void TearDown() override { OwnFolder::ForgetRefusals(); }
};

} // namespace

TEST_P(RegistryReadOnly, TheStoreIsReadWhereSQLiteCanReadItWithoutWritingBesideIt)
{
    const Case& c = GetParam();
    RegistryScratch scratch;
    const QString file = scratch.File();
    Leave(file, c.left);
    RegistryDatabase::Release(file);
    {
        SqliteDiskFaults faults(c.fault);
        const QStringList limited = [&] {
            if (!c.read) {
                try {
                    RegistryItem(Kept, false);
                    ADD_FAILURE() << "the store was read";
                } catch (const RegistryAccessErrorException& error) {
                    EXPECT_TRUE(RegistryItem::IsStoreFailure(error));
                    EXPECT_TRUE(error.Message.contains(QStringLiteral("nor can it be read")))
                        << error.Message.toStdString();
                }
                return OwnFolder::TakeUntold().Limited;
            }
            EXPECT_EQ(Volume(), c.read);
            EXPECT_EQ(RegistryDatabase::Open(file)->ReadOnly(), c.readOnly);
            if (c.readOnly) {
                // Even a value written as it stands: the copy tells nothing of the file now.
                for (const char* value : {"3", "1"}) {
                    try {
                        Put(Kept, QStringLiteral("Volume"), value);
                        ADD_FAILURE() << "a write to the copy went through";
                    } catch (const RegistryAccessErrorException& error) {
                        EXPECT_EQ(error.ErrorNumber & 0xff, SQLITE_READONLY);
                        EXPECT_TRUE(error.Message.contains(QStringLiteral("can only be read just now")))
                            << error.Message.toStdString();
                    }
                }
                EXPECT_EQ(Volume(), c.read) << "still read after the refused writes";
            }
            return OwnFolder::TakeUntold().Limited;
        }();
        const char* told = !c.read      ? "it can be neither written nor read just now"
                           : c.readOnly ? "it can only be read just now"
                                        : nullptr;
        ASSERT_EQ(limited.size(), told ? 1 : 0) << limited.join('\n').toStdString();
        if (told) {
            EXPECT_TRUE(limited.front().startsWith(file + QStringLiteral(": ") + QLatin1String(told)))
                << limited.front().toStdString();
        }

        // Room comes back: the next write goes to the file.
        faults.Set(Fault::None);
        Put(Kept, QStringLiteral("Other"), "written");
        EXPECT_FALSE(RegistryDatabase::Open(file)->ReadOnly());
    }
    RegistryDatabase::Close(file);
    EXPECT_EQ(Volume(), c.left == Left::Alone ? "1" : "2") << "nothing kept was lost";
    EXPECT_EQ(RegistryItem(Kept, false).RawValue(QStringLiteral("Other")).value_or(RegistryValue()).Text, "written");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryReadOnly,
    ::testing::Values(Case{"FullDiskStoreAlone", Left::Alone, Fault::Full, "1", true},
                      Case{"FullDiskLogAndIndex", Left::LogAndIndex, Fault::Full, "2", true},
                      Case{"FullDiskLogAndIndexCutShort", Left::LogShortIndex, Fault::Full, "2", true},
                      Case{"NothingMadeStoreAlone", Left::Alone, Fault::NoNewFiles, "1", true},
                      // The file alone would answer "1": never read so.
                      Case{"NothingMadeLogWithoutIndex", Left::LogWithoutIdx, Fault::NoNewFiles, nullptr, false},
                      // Nothing needs making: opened for writing, as ever.
                      Case{"NothingMadeLogAndIndex", Left::LogAndIndex, Fault::NoNewFiles, "2", false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.label); });
