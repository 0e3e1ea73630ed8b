/*
 * Tests the registry store as a caller of RegistryItem sees it: keys are made, opened, listed,
 * nested and deleted under the program's key, and values of each kind are written and read back.
 * Each test holds its own RegistryScratch, whose File() names the store file. Many tests call
 * scratch.Reopen() or RegistryDatabase::Close between writing and reading, so a value is checked
 * as the store reads it again and not only through the open connection. Later tests go past one
 * connection: a child process, another process's lock, a writer killed mid-write, four threads,
 * and files damaged on disk. ValueNames and FolderNames turn a key's listing into names, so order
 * is compared as a whole list.
 */
#include "platform/registry/RegistryItem.h"
#include "platform/runtime/Exceptions.h"
#include "registry_test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <climits>
#include <functional>
#include <thread>

namespace {

// The key every test opens; its path holds three backslashes, so it lies three levels below the
// hive, which KeysNestAtMostMaxDepthLevels counts on.
const QString ProgramKey = QStringLiteral(
    "HKEY_CURRENT_USER\\Software\\Brindlewick Software\\com.halverstone.QuillmereII");

// The fixture's only state is the scratch store, made with the fixture before each test body runs.
class Registry : public ::testing::Test {
protected:
    RegistryScratch scratch;
};

// KeyCount counts values, not sub-keys; Name(i) for i from 0 to KeyCount()-1 gives them in the
// order the key lists them.
QStringList ValueNames(const RegistryItem& key)
{
    QStringList names;
    for (int i = 0; i < key.KeyCount(); ++i) names << key.Name(i);
    return names;
}

// Keeps only the last segment of each sub-key's full path, so a path ending in "\\Window" gives
// "Window".
QStringList FolderNames(const RegistryItem& key)
{
    QStringList names;
    for (int i = 0; i < key.FolderCount(); ++i) names << key.Item(i).Path().section(QLatin1Char('\\'), -1);
    return names;
}

// A value long enough that writing it is more than one small step.
QString Filler(long long n) { return QString(200, QChar(char16_t(u'a' + n % 26))); }

} // namespace

// Opening with create set to true makes the store file, and the path fixes where it lives: a
// vendor folder, then the program's folder, then registry.sqlite3.
TEST_F(Registry, LivesInOneFilePerUserUnderTheConfigFolder)
{
    RegistryItem key(ProgramKey, true);
    EXPECT_TRUE(
        scratch.File().endsWith(QStringLiteral("/Brindlewick Software/com.halverstone.QuillmereII/registry.sqlite3")));
    EXPECT_TRUE(QFileInfo::exists(scratch.File()));
}

// A key exists only once made: the same open that throws before succeeds after; FolderCount
// staying 0 shows the failed open of a missing child made nothing.
TEST_F(Registry, OpeningAMissingKeyWithoutCreatingFails)
{
    EXPECT_THROW(RegistryItem(ProgramKey, false), RegistryAccessErrorException);
    RegistryItem made(ProgramKey, true);
    EXPECT_EQ(made.Path(), ProgramKey);
    EXPECT_NO_THROW(RegistryItem(ProgramKey, false));
    // A missing key below an existing one fails too; the parent is untouched.
    EXPECT_THROW(RegistryItem(ProgramKey + QStringLiteral("\\Nope"), false), RegistryAccessErrorException);
    EXPECT_EQ(made.FolderCount(), 0);
}

// Each spelling that opens must give back Path() in the first spelling, ProgramKey; the spellings
// that fail are tried with create set to true, so another hive, an empty path or a bare backslash
// is refused even where making the key is asked.
TEST_F(Registry, PathsAreMatchedIgnoringCaseAndKeepTheirFirstSpelling)
{
    const struct {
        QString path;
        bool opens;
    } cases[] = {
        {ProgramKey, true},
        {ProgramKey.toUpper(), true},
        {ProgramKey.toLower(), true},
        {QStringLiteral("HKCU\\Software\\Brindlewick Software\\com.halverstone.QuillmereII"), true},
        {ProgramKey + QStringLiteral("\\"), true}, // a trailing backslash names the key itself
        {QStringLiteral("HKEY_LOCAL_MACHINE\\Software"), false},
        {QString(), false},
        {QStringLiteral("\\"), false},
    };
    // Makes the key once, in its given spelling; every later spelling only finds it.
    RegistryItem(ProgramKey, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        if (c.opens)
            EXPECT_EQ(RegistryItem(c.path, false).Path(), ProgramKey);
        else
            EXPECT_THROW(RegistryItem(c.path, true), RegistryAccessErrorException);
    }
}

// After Reopen the values are read by index, so Name(i) matching the i-th case also shows they
// list in creation order; reading by the upper-cased name shows names match ignoring case.
TEST_F(Registry, ValuesOfEveryKindReadBackWithTheirKind)
{
    const struct {
        QString name;
        RegistryValue value;
        int kind;
    } cases[] = {
        {"Text", RegistryValue::FromString(QStringLiteral("Grüße, 世界")), 0},
        {"EmptyText", RegistryValue::FromString(QString()), 0},
        {"Expand", RegistryValue::FromExpandString(QStringLiteral("%HOME%\\x")), 2},
        {"Lines", RegistryValue::FromMultiString({"a", "", "b"}), 3},
        {"Bytes", RegistryValue::FromBinary(QByteArray("\x00\xff\x01", 3)), 4},
        {"Int32Max", RegistryValue::FromInt32(INT_MAX), 1},
        {"Int32Min", RegistryValue::FromInt32(INT_MIN), 1},
        {"Int64", RegistryValue::FromInt64(Q_INT64_C(-9000000000000000000)), 5},
    };
    RegistryItem key(ProgramKey, true);
    for (const auto& c : cases) key.SetRawValue(c.name, c.value);

    scratch.Reopen();
    RegistryItem again(ProgramKey, false);
    // The count shows that a rewrite never took place: each case has its own name.
    ASSERT_EQ(again.KeyCount(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name.toStdString());
        EXPECT_EQ(again.Name(i), cases[i].name);
        EXPECT_EQ(again.KeyType(i), cases[i].kind);
        EXPECT_EQ(again.RawValue(i), cases[i].value);
        EXPECT_EQ(again.RawValue(cases[i].name.toUpper()), cases[i].value);
    }
    // The lines are held as one text joined by NUL: "a", "", "b" gives a, NUL, NUL, b, four units,
    // with no NUL after the last line.
    EXPECT_EQ(again.RawValue(QStringLiteral("Lines"))->Text, QString::fromUtf16(u"a\0\0b", 4));
    EXPECT_FALSE(again.RawValue(QStringLiteral("Absent")).has_value());
}

// SetValue chooses the kind from the Variant's type: 32-bit integers and booleans (as 1 or 0) go
// in as kind 1, 64-bit integers as kind 5, and text, doubles, floats and a null Variant as text,
// so a double reads back as a string.
TEST_F(Registry, VariantsAreStoredInTheKindOfTheirType)
{
    const struct {
        QString name;
        Variant written;
        int kind;
        int readType;
        QString readText;
    } cases[] = {
        {"Int32", Variant(qint32(-7)), 1, Variant::TypeInt32, "-7"},
        {"Int64", Variant(Q_INT64_C(1) << 40), 5, Variant::TypeInt64, "1099511627776"},
        {"True", Variant(true), 1, Variant::TypeInt32, "1"},
        {"False", Variant(false), 1, Variant::TypeInt32, "0"},
        {"Text", Variant(QStringLiteral("x y")), 0, Variant::TypeString, "x y"},
        {"Double", Variant(0.1), 0, Variant::TypeString, "0.1"},
        {"Single", Variant(2.5f), 0, Variant::TypeString, "2.5"},
        {"Nil", Variant(), 0, Variant::TypeString, ""},
    };
    RegistryItem key(ProgramKey, true);
    for (const auto& c : cases) key.SetValue(c.name, c.written);
    // Index i is the i-th case only because values list in the order they were first written.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name.toStdString());
        EXPECT_EQ(key.KeyType(i), cases[i].kind);
        const Variant read = key.Value(cases[i].name);
        EXPECT_EQ(read.Type(), cases[i].readType);
        EXPECT_EQ(read.StringValue(), cases[i].readText);
        EXPECT_EQ(key.Value(i).StringValue(), cases[i].readText);
    }
    EXPECT_TRUE(key.Value(QStringLiteral("Absent")).IsNull());
    key.SetRawValue(QStringLiteral("Bytes"), RegistryValue::FromBinary(QByteArray("\x01\xfe", 2)));
    // Bytes read through Value come back as a string of one character per byte, here the two
    // Latin-1 characters 0x01 and 0xFE.
    EXPECT_EQ(key.Value(QStringLiteral("Bytes")).StringValue(), QString::fromLatin1("\x01\xfe", 2));
    // An array has no kind to be stored in, so SetValue throws TypeMismatchException rather than
    // writing it.
    EXPECT_THROW(key.SetValue(QStringLiteral("Array"), Variant::ArrayOf<qint32>({1})), TypeMismatchException);
}

// The names are picked so that neither an alphabetical, a numeric nor a case-folded sort gives the
// order written; only creation order does.
TEST_F(Registry, ValuesListInCreationOrderAndKeepPlaceAndNameWhenRewritten)
{
    RegistryItem key(ProgramKey, true);
    const QStringList names = {"b", "A", "10", "2", "c", "1", "Zeta", "alpha", "3", "11", "0", "B2"};
    for (const QString& name : names) key.SetRawValue(name, RegistryValue::FromString(name));
    EXPECT_EQ(ValueNames(key), names);

    // Rewriting "Zeta" as "ZETA" with another kind finds the same value: it keeps its place (index
    // 6) and its first spelling, and only its kind becomes 1.
    key.SetRawValue(QStringLiteral("ZETA"), RegistryValue::FromInt32(7));
    EXPECT_EQ(ValueNames(key), names);
    EXPECT_EQ(key.RawValue(QStringLiteral("zeta")), RegistryValue::FromInt32(7));
    EXPECT_EQ(key.KeyType(6), 1);
}

// Twelve numbered names, then "Window" and "apple", so again no sort order matches the order
// written.
TEST_F(Registry, SubKeysListInCreationOrderAndOpenAgainIgnoringCase)
{
    RegistryItem key(ProgramKey, true);
    QStringList names;
    for (int i = 0; i < 12; ++i) names << QString::number(i);
    names << QStringLiteral("Window") << QStringLiteral("apple");
    for (const QString& name : names)
        key.AddFolder(name).SetRawValue(QStringLiteral("Value"), RegistryValue::FromString(name));
    EXPECT_EQ(FolderNames(key), names);

    // AddFolder on a name that exists in another case opens the existing key, with its first
    // spelling and its value, and adds nothing.
    RegistryItem window = key.AddFolder(QStringLiteral("WINDOW"));
    EXPECT_EQ(window.Path(), ProgramKey + QStringLiteral("\\Window"));
    EXPECT_EQ(window.RawValue(QStringLiteral("value"))->Text, QStringLiteral("Window"));
    EXPECT_EQ(key.FolderCount(), names.size());

    // A relative path makes every level, and reopening by full path finds it.
    RegistryItem deep = key.AddFolder(QStringLiteral("x\\y\\z"));
    EXPECT_EQ(deep.Path(), ProgramKey + QStringLiteral("\\x\\y\\z"));
    // The last sub-key listed is "x", made by the relative path; opened again by its full path,
    // its one sub-key is "y".
    EXPECT_EQ(RegistryItem(key.Item(key.FolderCount() - 1).Path(), false).FolderCount(), 1);
}

// Delete matches the name ignoring case and takes both the value and the sub-key of that name, the
// sub-key with its whole tree below it.
TEST_F(Registry, DeleteRemovesTheValueAndTheWholeSubTreeOfAName)
{
    RegistryItem key(ProgramKey, true);
    key.SetRawValue(QStringLiteral("Pane"), RegistryValue::FromString(QStringLiteral("value")));
    RegistryItem pane = key.AddFolder(QStringLiteral("Pane"));
    pane.AddFolder(QStringLiteral("0\\deeper")).SetRawValue(QStringLiteral("v"), RegistryValue::FromInt64(1));
    key.SetRawValue(QStringLiteral("Other"), RegistryValue::FromInt32(1));

    key.Delete(QStringLiteral("PANE"));
    EXPECT_EQ(ValueNames(key), QStringList{"Other"});
    EXPECT_EQ(key.FolderCount(), 0);
    EXPECT_THROW(RegistryItem(ProgramKey + QStringLiteral("\\Pane\\0\\deeper"), false), RegistryAccessErrorException);

    // A name that is not there is no failure.
    EXPECT_NO_THROW(key.Delete(QStringLiteral("Pane")));

    // DeleteValue leaves a sub-key of the same name alone.
    key.SetRawValue(QStringLiteral("Both"), RegistryValue::FromInt32(1));
    key.AddFolder(QStringLiteral("Both"));
    key.DeleteValue(QStringLiteral("BOTH"));
    EXPECT_EQ(ValueNames(key), QStringList{"Other"});
    EXPECT_EQ(FolderNames(key), QStringList{"Both"});
    key.Delete(QStringLiteral("Both"));

    // A handle to the deleted key fails; a new key of that name starts empty.
    EXPECT_THROW(pane.KeyCount(), RegistryAccessErrorException);
    EXPECT_THROW(pane.SetRawValue(QStringLiteral("x"), RegistryValue::FromInt32(1)), RegistryAccessErrorException);
    EXPECT_THROW(pane.RawValue(QStringLiteral("x")), RegistryAccessErrorException);
    EXPECT_THROW(pane.AddFolder(QStringLiteral("x")), RegistryAccessErrorException);
    // A new key named "Pane" has no sub-keys, so the deleted "0\\deeper" tree did not come back
    // with the name.
    EXPECT_EQ(key.AddFolder(QStringLiteral("Pane")).FolderCount(), 0);
}

// MaxDepth counts backslashes in the full path: three are in ProgramKey, and MaxDepth-3 repeats of
// "k\\" add the rest, the trailing backslash naming the key itself.
TEST_F(Registry, KeysNestAtMostMaxDepthLevels)
{
    RegistryItem key(ProgramKey, true); // three levels below the hive
    RegistryItem deepest = key.AddFolder(QStringLiteral("k\\").repeated(RegistryItem::MaxDepth - 3));
    EXPECT_EQ(deepest.Path().count(QLatin1Char('\\')), RegistryItem::MaxDepth);
    // One level more is refused both through AddFolder and through opening a full path with create
    // set to true.
    EXPECT_THROW(deepest.AddFolder(QStringLiteral("one-more")), RegistryAccessErrorException);
    EXPECT_THROW(RegistryItem(deepest.Path() + QStringLiteral("\\x"), true), RegistryAccessErrorException);
}

// With one value and one sub-key, 0 is the only valid index of each listing; 1, -1 and 5 throw
// instead of being clamped.
TEST_F(Registry, IndexesOutsideTheListingFail)
{
    RegistryItem key(ProgramKey, true);
    key.SetRawValue(QStringLiteral("one"), RegistryValue::FromInt32(1));
    key.AddFolder(QStringLiteral("sub"));
    EXPECT_THROW(key.Name(1), RegistryAccessErrorException);
    EXPECT_THROW(key.KeyType(-1), RegistryAccessErrorException);
    EXPECT_THROW(key.RawValue(5), RegistryAccessErrorException);
    EXPECT_THROW(key.Item(1), RegistryAccessErrorException);
}

// A transaction left uncommitted, here because the exception leaves its scope, undoes everything
// done through it: the deleted tree is back with "old", and "new" is gone.
TEST_F(Registry, ATransactionCommitsTogetherOrNotAtAll)
{
    RegistryItem key(ProgramKey, true);
    key.AddFolder(QStringLiteral("Tree")).SetRawValue(QStringLiteral("old"), RegistryValue::FromInt32(1));

    try {
        RegistryTransaction transaction(key);
        key.Delete(QStringLiteral("Tree"));
        key.AddFolder(QStringLiteral("Tree")).SetRawValue(QStringLiteral("new"), RegistryValue::FromInt32(2));
        throw std::runtime_error("failed half-way");
    } catch (const std::runtime_error&) {
    }
    RegistryItem tree(ProgramKey + QStringLiteral("\\Tree"), false);
    EXPECT_EQ(ValueNames(tree), QStringList{"old"});

    {
        // A nested transaction left uncommitted undoes only its own writes; the outer Commit still
        // keeps what was written before the inner one began.
        RegistryTransaction outer(key);
        key.SetRawValue(QStringLiteral("kept"), RegistryValue::FromInt32(1));
        try {
            RegistryTransaction inner(key);
            key.SetRawValue(QStringLiteral("undone"), RegistryValue::FromInt32(1));
            throw std::runtime_error("inner failed");
        } catch (const std::runtime_error&) {
        }
        outer.Commit();
    }
    EXPECT_EQ(ValueNames(key), QStringList{"kept"});
}

// Files found damaged as the store opens them: moved aside beside the file,
// with the time in the name, and a fresh store in their place.
TEST_F(Registry, ADamagedFileIsMovedAsideAndAFreshOneStarted)
{
    const QString folder = QFileInfo(scratch.File()).absolutePath();
    // Writes 400 sub-keys of 200-character values in one transaction, then closes the store, so
    // the main file is large and holds every write.
    const auto fill = [](const QString& path) {
        {
            RegistryItem key(ProgramKey, true);
            RegistryTransaction transaction(key);
            for (int i = 0; i < 400; ++i)
                key.AddFolder(QStringLiteral("k%1").arg(i))
                    .SetRawValue(QStringLiteral("v"), RegistryValue::FromString(Filler(i)));
            transaction.Commit();
        }
        RegistryDatabase::Close(path);
    };
    struct Case {
        const char* label;
        std::function<void(QFile&)> damage;
    } cases[] = {
        {"overwritten with junk",
         [](QFile& f) {
             f.open(QIODevice::ReadWrite);
             f.write(QByteArray(f.size(), 'x'));
         }},
        {"cut in half", [](QFile& f) { f.resize(f.size() / 2); }},
        {"a text file",
         [](QFile& f) {
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             f.write("settings\n");
         }},
    };
    // Each case empties the folder first, so the one moved-aside file found afterwards is this
    // case's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const QFileInfo& old : QDir(folder).entryInfoList(QDir::Files)) QFile::remove(old.filePath());
        fill(scratch.File());
        // With no log left, the damage falls on the only copy of the data.
        ASSERT_FALSE(QFileInfo::exists(scratch.File() + QStringLiteral("-wal")));
        {
            QFile file(scratch.File());
            c.damage(file);
        }
        QFile damaged(scratch.File());
        ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
        const QByteArray bytes = damaged.readAll();
        damaged.close();

        // The damage is found as the key is opened; the store that answers is already fresh, so
        // the program's key is missing.
        EXPECT_THROW(RegistryItem(ProgramKey, false), RegistryAccessErrorException); // a fresh, empty store
        RegistryItem(ProgramKey, true).SetRawValue(QStringLiteral("after"), RegistryValue::FromInt32(1));
        const QStringList aside = QDir(folder).entryList({QStringLiteral("registry-damaged-*.sqlite3")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << QDir(folder).entryList().join(' ').toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^registry-damaged-\\d{8}-\\d{6}\\.sqlite3$"))
                        .match(aside[0])
                        .hasMatch());
        QFile kept(QDir(folder).filePath(aside[0]));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The moved-aside file holds exactly the damaged bytes, unread and unrepaired.
        EXPECT_EQ(kept.readAll(), bytes);

        // The write made in the fresh store lasts once it is read again.
        scratch.Reopen();
        EXPECT_EQ(RegistryItem(ProgramKey, false).RawValue(QStringLiteral("after")), RegistryValue::FromInt32(1));
        scratch.Reopen();
    }
}

TEST_F(Registry, ClosingLeavesEverySettingInTheFileAlone)
{
    RegistryItem(ProgramKey, true)
        .AddFolder(QStringLiteral("Window"))
        .SetRawValue(QStringLiteral("Top"), RegistryValue::FromString("40"));
    RegistryDatabase::Close(scratch.File());
    const QFileInfo log(scratch.File() + QStringLiteral("-wal"));
    // Close leaves the log absent or empty, so every setting is in the main file.
    EXPECT_TRUE(!log.exists() || log.size() == 0);

    // A copy of the main file alone, as a backup would take it.
    const QByteArray copy = [&] {
        QFile file(scratch.File());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The copy is written at another scratch store's path and read from there.
    RegistryScratch elsewhere;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(elsewhere.File()).absolutePath()));
    QFile restored(elsewhere.File());
    ASSERT_TRUE(restored.open(QIODevice::WriteOnly));
    restored.write(copy);
    restored.close();
    EXPECT_EQ(RegistryItem(ProgramKey + QStringLiteral("\\Window"), false).RawValue(QStringLiteral("Top")),
              RegistryValue::FromString("40"));
}

// The child throws if it does not see the parent's write; a result of 0 from RunInChild is
// expected.
TEST_F(Registry, AnotherProcessSeesEachWriteAtOnce)
{
    RegistryItem key(ProgramKey, true);
    key.SetRawValue(QStringLiteral("FromParent"), RegistryValue::FromString(QStringLiteral("p")));

    EXPECT_EQ(
        RunInChild([] {
            RegistryItem child(ProgramKey, false);
            if (child.RawValue(QStringLiteral("FromParent"))->Text != QStringLiteral("p"))
                throw std::runtime_error("parent's write not seen");
            child.AddFolder(QStringLiteral("FromChild")).SetRawValue(QStringLiteral("n"), RegistryValue::FromInt64(42));
        }),
        0);
    // Read through the connection this process already had open.
    EXPECT_EQ(RegistryItem(ProgramKey + QStringLiteral("\\FromChild"), false).RawValue(QStringLiteral("n")),
              RegistryValue::FromInt64(42));
}

// The interface thread must not hang on another process's lock: a refused
// call fails at once with a failure of the store, and works once the lock is gone.
TEST_F(Registry, AnotherProcessHoldingALockRefusesAtOnce)
{
    RegistryItem(ProgramKey, true).SetRawValue(QStringLiteral("before"), RegistryValue::FromInt32(1));
    // True only where the call throws a RegistryAccessErrorException that IsStoreFailure marks as
    // the store's; a call that returns gives false, and any other exception passes through.
    const auto storeFailure = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const RegistryAccessErrorException& error) {
            return RegistryItem::IsStoreFailure(error);
        }
        return false;
    };
    {
        // Under another holder's write lock, reads go on while writing a value and making a key
        // both fail; after Release the same handle writes.
        RegistryLockHolder holder(scratch.File(), RegistryLockHolder::Kind::Write);
        ASSERT_TRUE(holder.Held());
        RegistryItem key(ProgramKey, false);
        EXPECT_EQ(key.RawValue(QStringLiteral("before")), RegistryValue::FromInt32(1)); // readers go on
        EXPECT_TRUE(storeFailure([&] { key.SetRawValue(QStringLiteral("during"), RegistryValue::FromInt32(2)); }));
        EXPECT_TRUE(storeFailure([&] { key.AddFolder(QStringLiteral("New")); }));
        holder.Release();
        key.SetRawValue(QStringLiteral("during"), RegistryValue::FromInt32(2));
        EXPECT_EQ(ValueNames(key), (QStringList{"before", "during"}));
    }
    scratch.Reopen();
    {
        // An exclusive lock refuses even opening a key that exists.
        RegistryLockHolder holder(scratch.File(), RegistryLockHolder::Kind::Exclusive);
        ASSERT_TRUE(holder.Held());
        EXPECT_TRUE(storeFailure([] { RegistryItem(ProgramKey, false); }));
        // A missing key is no failure of the store.
        holder.Release();
        // Opening a missing key must still throw once the lock is released, but as a failure that
        // IsStoreFailure does not mark.
        try {
            RegistryItem(ProgramKey + QStringLiteral("\\Missing"), false);
            ADD_FAILURE();
        } catch (const RegistryAccessErrorException& error) {
            EXPECT_FALSE(RegistryItem::IsStoreFailure(error));
        }
    }
}

TEST_F(Registry, AKilledWriterLeavesEveryCompletedWriteAndNoHalfWrittenTree)
{
    RegistryItem(ProgramKey, true);
    // Killed at different moments: right after a write, or somewhere inside one.
    for (const int delayUs : {0, 300, 1000, 2500, 6000, 13000}) {
        SCOPED_TRACE(delayUs);
        const QString prefix = QStringLiteral("d%1v").arg(delayUs);
        // The writer is killed once it has acknowledged at least 20 writes; n counts from 0, so
        // the last acknowledged index is at least 19.
        const long long lastValue = KillChildAfter(20, delayUs, [&](const auto& ack) {
            RegistryItem key(ProgramKey, false);
            for (long long n = 0;; ++n) {
                key.SetRawValue(prefix + QString::number(n), RegistryValue::FromString(Filler(n)));
                ack(n);
            }
        });
        ASSERT_GE(lastValue, 19);

        // Each round deletes and rebuilds the tree of 30 sub-keys in one transaction, acknowledged
        // only after Commit; at least 3 rounds means a last index of at least 2.
        const long long lastTree = KillChildAfter(3, delayUs, [](const auto& ack) {
            RegistryItem key(ProgramKey, false);
            for (long long n = 0;; ++n) {
                RegistryTransaction transaction(key);
                key.Delete(QStringLiteral("Tree"));
                RegistryItem tree = key.AddFolder(QStringLiteral("Tree"));
                for (int i = 0; i < 30; ++i)
                    tree.AddFolder(QString::number(i))
                        .SetRawValue(QStringLiteral("Value"), RegistryValue::FromInt64(n));
                transaction.Commit();
                ack(n);
            }
        });
        ASSERT_GE(lastTree, 2);

        scratch.Reopen();
        RegistryItem key(ProgramKey, false);
        // Every acknowledged value must read back whole after the kill.
        for (long long n = 0; n <= lastValue; ++n)
            ASSERT_EQ(key.RawValue(prefix + QString::number(n)), RegistryValue::FromString(Filler(n))) << n;
        // A value written when the kill came is there whole or not at all.
        const auto next = key.RawValue(prefix + QString::number(lastValue + 1));
        if (next) {
            EXPECT_EQ(next->Text, Filler(lastValue + 1));
        }

        RegistryItem tree(ProgramKey + QStringLiteral("\\Tree"), false);
        ASSERT_EQ(tree.FolderCount(), 30);
        // A later round may have committed before the kill came, so the generation is at least the
        // last acknowledged, and all 30 sub-keys must share it.
        const qint64 generation = tree.Item(0).RawValue(QStringLiteral("Value"))->Number;
        EXPECT_GE(generation, lastTree);
        for (int i = 0; i < 30; ++i) EXPECT_EQ(tree.Item(i).RawValue(QStringLiteral("Value"))->Number, generation);
        // The only sub-key is "Tree"; the values written under the prefix went in as values, not
        // sub-keys.
        EXPECT_EQ(FolderNames(key), QStringList{"Tree"});
    }
}

// Four threads each open their own handle and write 50 values to their own sub-key, one
// transaction per value; each sub-key must end with all 50.
TEST_F(Registry, ThreadsOfOneProcessShareTheStoreSafely)
{
    RegistryItem key(ProgramKey, true);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            RegistryItem mine = RegistryItem(ProgramKey, false).AddFolder(QStringLiteral("t%1").arg(t));
            for (int i = 0; i < 50; ++i) {
                RegistryTransaction transaction(mine);
                mine.SetRawValue(QStringLiteral("n%1").arg(i), RegistryValue::FromInt32(i));
                transaction.Commit();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(RegistryItem(ProgramKey + QStringLiteral("\\t%1").arg(t), false).KeyCount(), 50);
}

TEST_F(Registry, RewritingAValueAsItStandsWritesNothing)
{
    RegistryItem key(ProgramKey, true);
    key.SetRawValue(QStringLiteral("Count"), RegistryValue::FromInt32(1));
    // The log's size stands for what was written: a rewrite that writes nothing leaves it as it
    // was.
    const auto logSize = [&] { return QFileInfo(scratch.File() + QStringLiteral("-wal")).size(); };
    const qint64 before = logSize();

    // The same kind and data under another spelling of the name is the value as it stands.
    key.SetRawValue(QStringLiteral("count"), RegistryValue::FromInt32(1));
    EXPECT_EQ(logSize(), before);

    // The same digits in another kind are another value.
    key.SetRawValue(QStringLiteral("Count"), RegistryValue::FromString("1"));
    EXPECT_GT(logSize(), before);
    EXPECT_EQ(key.RawValue(QStringLiteral("Count")), RegistryValue::FromString("1"));
}
