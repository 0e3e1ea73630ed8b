/*
 * Tests the parsers behind SystemInfo on fixed texts, a kernel release string and an os-release
 * file, then checks that the live readings on this machine are not empty. It also checks that
 * CodePage follows LC_ALL.
 */
#include "platform/system/SystemInfo.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

TEST(SystemInfo, VersionTripleFromTheKernelRelease)
{
    const struct {
        QString release;
        int major, minor, build;
    } cases[] = {
        {"6.1.0-18-amd64", 6, 1, 0},
        {"5.15.153.1-microsoft-standard-WSL2", 5, 15, 153},
        {"4.19", 4, 19, 0},
        {"6", 6, 0, 0},
        {"", 0, 0, 0},
        {"unknown", 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Only the leading dotted numeric fields count, and missing or non-numeric parts read as
        // 0, as the "6", empty and "unknown" cases show. A fourth field, as in the WSL release, is
        // dropped.
        int major, minor, build;
        SystemInfo::VersionTripleFromRelease(c.release, major, minor, build);
        EXPECT_EQ(major, c.major) << c.release.toStdString();
        EXPECT_EQ(minor, c.minor) << c.release.toStdString();
        EXPECT_EQ(build, c.build) << c.release.toStdString();
    }
    EXPECT_FALSE(SystemInfo::KernelRelease().isEmpty());
    EXPECT_GT(SystemInfo::MajorVersion(), 0);
}

TEST(SystemInfo, DistributionNameFromOsRelease)
{
    const struct {
        QString text, name;
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"NAME=Fedora\nVERSION=\"39 (Workstation)\"\n", "Fedora 39 (Workstation)"},
        {"# comment\nNAME='Alpine'\n", "Alpine"},
        {"PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "Say \"hi\""},
        {"", ""},
    };
    // The cases show PRETTY_NAME winning over NAME, NAME joined with VERSION when there is no
    // pretty name, quotes of either kind stripped, backslash escapes undone and comment lines
    // skipped.
    for (const auto& c : cases) EXPECT_EQ(SystemInfo::OSNameFromOSRelease(c.text), c.name);
    EXPECT_FALSE(SystemInfo::OSName().isEmpty());
}

TEST(SystemInfo, CodePageFollowsTheEnvironment)
{
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C");
    // The C locale is expected to report the ASCII charset under this name.
    EXPECT_EQ(SystemInfo::CodePage(), QStringLiteral("ANSI_X3.4-1968"));
    qputenv("LC_ALL", "C.UTF-8");
    EXPECT_EQ(SystemInfo::CodePage(), QStringLiteral("UTF-8"));
    // Restores LC_ALL as it was found, unsetting it when it was absent, so later tests in the
    // process see the original locale; failed EXPECTs do not skip this.
    if (saved.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", saved);
}
