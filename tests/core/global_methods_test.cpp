/*
 * Checks the free functions in GlobalMethods against tables of inputs and the answers each one
 * must give. The topics are variant truthiness, version comparison, the running OS version,
 * process exit, sandbox detection, prefix matching, font sizing, measured text height and the
 * cached home folder. Some tests change process-wide state: the start-up debug flag, environment
 * variables and the home-folder cache. Each of those saves that state first and puts it back at
 * the end, so test order does not matter. Exit goes through RecordingHost, except in the death
 * test, which runs in a child process. Text height needs a QGuiApplication, which the TextHeight
 * fixture creates once for its suite.
 */
#include "core/GlobalMethods.h"

#include "app/StartupState.h"
#include "platform/system/SystemInfo.h"
#include "platform/values/Dictionary.h"
#include "support/DebugLogCapture.h"
#include "support/QtPrinting.h"
#include "support/RecordingHost.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <cstdlib>
#include <unistd.h>

using namespace GlobalMethods;

TEST(GlobalMethods, CBool)
{
    // Only null or empty values, the words false, no and off in any case, and zero (as text or as
    // a number) count as false. Text is not trimmed and a word must match whole, so " 0" and
    // "offline" are true. Objects such as a colour or a dictionary are true.
    const struct {
        Variant value;
        bool expected;
    } cases[] = {
        {Variant(QString()), false},
        {Variant("FALSE"), false},
        {Variant("No"), false},
        {Variant("off"), false},
        {Variant("0"), false},
        {Variant("0.0"), false},
        {Variant(qint32(0)), false},
        {Variant(0.0), false},
        {Variant(false), false},
        {Variant(), false},
        {Variant("1"), true},
        {Variant("-1"), true},
        {Variant("2.5"), true},
        {Variant("true"), true},
        {Variant("yes"), true},
        {Variant("abc"), true},
        {Variant(qint64(2)), true},
        {Variant(true), true},
        {Variant(" 0"), true},
        {Variant("offline"), true},
        {Variant(QColor(0, 0, 0)), true},
        {Variant(std::make_shared<Dictionary>()), true},
    };
    // The row index is streamed into the failure message so a failing row can be found.
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(CBool(cases[i].value), cases[i].expected) << "case " << i;
}

TEST(GlobalMethods, CompareVersions)
{
    // Only the first three dot-separated parts count: missing parts are zero ("2" equals "2.0.0",
    // "" equals "0.0.0") and a fourth part is ignored. Parts compare as numbers, so 10 beats 9.
    // Non-numeric parts count as zero, and "3b1" equals "3".
    const struct {
        QString a, b;
        qint64 expected;
    } cases[] = {
        {"2.0.3", "2.0.3", 0},     {"2.0.10", "2.0.9", 1}, {"1.9", "1.10", -1},    {"2", "2.0.0", 0},
        {"2.0.3.9", "2.0.3.1", 0}, {"", "0.0.0", 0},       {"3b1", "3", 0},        {"2.1", "2.0.99", 1},
        {"x.y.z", "0", 0},         {"10", "9.9.9", 1},     {"1.2.3", "1.2.4", -1},
    };
    // Each pair is also checked swapped, so the comparison must be antisymmetric: 1 becomes -1 and
    // 0 stays 0.
    for (const auto& c : cases) {
        EXPECT_EQ(CompareVersions(c.a, c.b), c.expected) << c.a.toStdString() << " vs " << c.b.toStdString();
        EXPECT_EQ(CompareVersions(c.b, c.a), -c.expected) << c.b.toStdString() << " vs " << c.a.toStdString();
    }
}

TEST(GlobalMethods, SystemVersion)
{
    // With true the answer is only the major.minor.build triple; with false it is the OS name, a
    // space, then the same triple.
    const QString bare = GetSystemVersion(true);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(bare).hasMatch())
        << bare.toStdString();
    EXPECT_EQ(GetSystemVersion(false), SystemInfo::OSName() + u' ' + bare);

    // The running version meets itself, an empty requirement and "1.0".
    EXPECT_TRUE(IsAtLeastOSVersion(bare));
    EXPECT_TRUE(IsAtLeastOSVersion(QString()));
    EXPECT_TRUE(IsAtLeastOSVersion(QStringLiteral("1.0")));
    // The triple is split back into numbers so the test can ask for a version one build past the
    // running one, and one major past it; both must fail.
    int major, minor, build;
    SystemInfo::VersionTripleFromRelease(bare, major, minor, build);
    EXPECT_FALSE(IsAtLeastOSVersion(QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(build + 1)));
    EXPECT_FALSE(IsAtLeastOSVersion(QStringLiteral("%1").arg(major + 1)));
}

TEST(GlobalMethods, DebugFlagIsTheStartupValue)
{
    // CachedDebugMode is process-wide, so it is saved and restored. Flipping it between calls
    // shows DebuggingEnabledTPX reads the flag's current value on each call.
    const bool saved = Startup::CachedDebugMode;
    Startup::CachedDebugMode = false;
    EXPECT_FALSE(DebuggingEnabledTPX());
    Startup::CachedDebugMode = true;
    EXPECT_TRUE(DebuggingEnabledTPX());
    Startup::CachedDebugMode = saved;
}

TEST(GlobalMethods, ForceQuitEndsTheProcessThroughTheHost)
{
    // While the RecordingHost lives, an exit request arrives as a thrown ExitRequested carrying
    // the code, so the test process survives. Reaching FAIL means ForceQuit returned normally.
    RecordingHost host;
    try {
        ForceQuit();
        FAIL() << "ForceQuit returned";
    } catch (const RecordingHost::ExitRequested& exit) {
        EXPECT_EQ(exit.code, 0);
    }
}

// There is no RecordingHost here, so ForceQuit really ends the process; EXPECT_EXIT runs the block
// in a child process and checks that it exits with code 0.
TEST(GlobalMethodsDeathTest, ForceQuitRunsNoFinalisers)
{
    // A finaliser that ran would change the exit code.
    EXPECT_EXIT(
        {
            std::atexit([] { ::_exit(3); });
            ForceQuit();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(GlobalMethods, FixedAnswers)
{
    // Both give fixed answers: a constant bundle name, and the argument handed back unchanged.
    EXPECT_EQ(GetBundleName(), QStringLiteral("Quillmere II"));
    EXPECT_EQ(LiteralAsStringTPX(QStringLiteral("as is")), QStringLiteral("as is"));

    // Each call must log its notice again, so two calls give two captured lines, not one.
    DebugLogCapture log;
    EXPECT_EQ(GetMenuBarHeight(), 0);
    EXPECT_EQ(GetMenuBarHeight(), 0);
    EXPECT_EQ(log.Lines.count(QStringLiteral("GetMenuBarHeight is not suppoted on this platform.")), 2);
}

TEST(GlobalMethods, ASandboxIsToldByItsContainerVariable)
{
    // Both the old value and whether it was set are kept, because unset and empty are different
    // cases below and the original state must come back exactly.
    const char* name = "APP_SANDBOX_CONTAINER_ID";
    const QByteArray kept = qgetenv(name);
    const bool wasSet = qEnvironmentVariableIsSet(name);
    const QString said = QStringLiteral(
        "This app is Sandboxed. Please report any errors to us directly or turn Sandboxing off if any errors persist.");
    // Only the variable's presence matters: an empty value still means sandboxed. A nullopt row
    // unsets the variable.
    const struct {
        std::optional<QByteArray> value; // none: not set
        bool sandboxed;
    } cases[] = {{std::nullopt, false}, {QByteArray("com.example.container"), true}, {QByteArray(""), true}};
    for (const auto& c : cases) {
        if (c.value)
            qputenv(name, *c.value);
        else
            qunsetenv(name);
        // A fresh capture for each row: a sandboxed answer logs the notice exactly once, and an
        // unsandboxed one logs nothing.
        DebugLogCapture log;
        EXPECT_EQ(IsSandboxed(), c.sandboxed);
        EXPECT_EQ(log.Lines, c.sandboxed ? QStringList{said} : QStringList()) << "reading the environment cannot fail";
    }
    // Restores the variable as it was before the test, set or unset.
    if (wasSet)
        qputenv(name, kept);
    else
        qunsetenv(name);
}

TEST(GlobalMethods, LeftMatch)
{
    // The match ignores case and is anchored at the start. An empty prefix matches anything, even
    // empty text. A prefix longer than the text, or found only later in it, does not match.
    const struct {
        QString text, prefix;
        bool expected;
    } cases[] = {
        {"Quillmere II - Saved Game", "quillmere ii", true},
        {"ab", "abc", false},
        {"anything", "", true},
        {"", "", true},
        {"", "a", false},
        {"Abc", "aBc", true},
        {"xabc", "abc", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LeftMatchTPX(c.text, c.prefix), c.expected) << c.text.toStdString();
}

TEST(GlobalMethods, Win32FixFontSize)
{
    // A zero size becomes 11 when the name is SmallSystem in any case, or empty. A nonzero size is
    // returned as given, and any other name keeps its zero.
    const struct {
        QString name;
        qint64 size, expected;
    } cases[] = {{"SmallSystem", 0, 11}, {"", 0, 11}, {"smallsystem", 0, 11}, {"SmallSystem", 12, 12}, {"System", 0, 0},
                 {"Arial", 0, 0},        {"", 14, 14}};
    for (const auto& c : cases) EXPECT_EQ(Win32FixFontSize(c.name, c.size), c.expected) << c.name.toStdString();
}

class TextHeight : public ::testing::Test {
protected:
    // The application ends with the suite: Qt frees its font caches only
    // while the application object is destroyed before the program's exit.
    static void SetUpTestSuite()
    {
        // If an application object already exists it is used as is and app stays empty, so
        // TearDownTestSuite frees nothing it did not create.
        if (QGuiApplication::instance()) return;
        // argc and argv are static because QGuiApplication keeps referring to them for as long as
        // it lives.
        static int argc = 1;
        static char name[] = "test_core";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app.reset(); }
    static inline std::unique_ptr<QGuiApplication> app;
};

TEST_F(TextHeight, LinesAndWrapping)
{
    const QString font = QStringLiteral("DejaVu Sans");
    // One line of "Hello" at size 12 and width 400 is the unit the later checks are measured
    // against.
    const qint64 oneLine = GetGraphicsTextHeight(QStringLiteral("Hello"), 400, font, 12, false);
    EXPECT_GT(oneLine, 0);
    // Empty text still measures one full line.
    EXPECT_EQ(GetGraphicsTextHeight(QString(), 400, font, 12, false), oneLine);
    // LF, CRLF and CR must each count as a single break, giving about two lines; the bound of one
    // either way allows for rounding.
    for (const QString& ending : {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r")}) {
        const qint64 withBreak = GetGraphicsTextHeight(QStringLiteral("Hello") + ending, 400, font, 12, false);
        EXPECT_GT(withBreak, oneLine);
        EXPECT_LE(withBreak, 2 * oneLine + 1);
        EXPECT_GE(withBreak, 2 * oneLine - 1);
    }
    const QString longText = QStringLiteral("many words that will not fit on one narrow line at all");
    // At width 60 the long text must wrap to more than two lines.
    EXPECT_GT(GetGraphicsTextHeight(longText, 60, font, 12, false), 2 * oneLine);
    EXPECT_EQ(GetGraphicsTextHeight(longText, 0, font, 12, false), oneLine); // no wrap width: one line
    EXPECT_GT(GetGraphicsTextHeight(QStringLiteral("Hello"), 400, font, 24, false), oneLine);
    // At size 0 the named system fonts must still measure a positive height, and SmallSystem must
    // measure shorter than System.
    EXPECT_GT(GetGraphicsTextHeight(QStringLiteral("Hello"), 400, QStringLiteral("SmallSystem"), 0, true), 0);
    EXPECT_LT(GetGraphicsTextHeight(QStringLiteral("Hello"), 400, QStringLiteral("SmallSystem"), 0, false),
              GetGraphicsTextHeight(QStringLiteral("Hello"), 400, QStringLiteral("System"), 0, false))
        << "the small system font is smaller";
}

TEST(GlobalMethods, HomeFolderIsAskedOnceAndKept)
{
    // xHomeStatic is the cache UserHomeActualTPX fills. It is saved and then cleared so the first
    // call has to look the folder up; HOME is kept so it can be restored.
    const FolderItemPtr saved = xHomeStatic;
    const QByteArray home = qgetenv("HOME");
    xHomeStatic = nullptr;

    // The first call returns the folder at QDir::homePath() and stores that same reference in the
    // cache.
    const FolderItemPtr first = UserHomeActualTPX();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->NativePath(), QDir::homePath());
    EXPECT_EQ(xHomeStatic, first);
    // A later change of the system's answer is not seen: the same reference comes back.
    qputenv("HOME", "/somewhere/else");
    EXPECT_EQ(UserHomeActualTPX(), first);
    qputenv("HOME", home);

    // Start-up may store its own find there.
    xHomeStatic = std::make_shared<FolderItem>(QStringLiteral("/stored/by/startup"));
    // Once the cache holds a value, that value is returned even though it is not the real home
    // folder.
    EXPECT_EQ(UserHomeActualTPX()->NativePath(), QStringLiteral("/stored/by/startup"));
    // Restores the cache so later tests see the earlier state.
    xHomeStatic = saved;
}
