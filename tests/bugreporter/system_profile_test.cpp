// The system profile: its sections and labels from a fixed set of facts, the
// tool of the detailed section, and the Linux readings behind the facts.
#include "bugreporter/AnonymousProfile.h"
#include "bugreporter/SystemProfile.h"
#include "platform/system/ProcessRunner.h"
#include "support/AppFixture.h"
#include "support/FakeProfileInput.h"
#include "support/QtPrinting.h"
#include "support/TimeZoneScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Tests the system profile in three layers. ComposeSystemProfile turns a fixed ProfileInput into
// labelled sections, GetSystemProfile runs the configured detailed tool under its time limit and
// stop callback, and the anonymising helpers strip the home, the login and machine names from
// paths, command lines, free text and profile fields. Sample builds the fixed input, with an
// optional executable and a chosen number of network interfaces, and Lines splits text so lines
// can be found and compared by position. The MachineFacts tests read proc tables and check that
// the machine id only ever leaves as a hash specific to this program.
ProfileInput Sample(int interfaces, bool executable)
{
    ProfileInput in;
    in.Now = DateTime::FromInstant(1700000000, 0, TimeZone::FromSeconds(3600));
    in.Version = "2.0.3.0";
    in.Sandboxed = false;
    in.MemoryUsed = 1500000;
    in.ObjectCount = 42;
    in.UserLibrary = "/home/ann/.local/share";
    in.LongVersion = "Quillmere II 2.0.3";
    in.ShortVersion = "2.0.3";
    in.PackageInfo = "Quillmere II 2.0.3";
    in.BuildDate = DateTime::FromInstant(1600000000, 0, TimeZone::FromSeconds(-5 * 3600));
    in.SystemVersion = "Debian 6.1.0";
    if (executable) {
        ProfileInput::Executable exe;
        exe.Name = "quillmere2";
        exe.Path = "/opt/q/quillmere2";
        exe.Size = 1234567;
        exe.Modified = DateTime::FromInstant(1600000000, 0, TimeZone::FromSeconds(0));
        exe.Created = exe.Modified;
        in.ExecutableFile = exe;
    }
    MachineFacts& m = in.Machine;
    m.AvailableHDD = 2000000;
    m.AvailableRAM = 999;
    m.Is64bit = true;
    m.ProcessorCount = 8;
    m.PhysicalRAM = 1;
    m.MemoryLoad = 37;
    m.WorkingSetSize = 1400;
    for (int i = 0; i < interfaces; ++i)
        m.Interfaces.push_back({QStringLiteral("10.0.0.%1").arg(i), "aa:bb", "255.255.255.0"});
    return in;
}

// Splitting on \n leaves a trailing empty element when the text ends with a line break, which the
// layout tests use to see whether a final newline was written.
QStringList Lines(const QString& text) { return text.split('\n'); }

} // namespace

TEST(SystemProfile, SectionsLabelsAndValues)
{
    // detailed is false, so the tool text passed in is ignored and no Detailed heading may appear.
    const QString text = BugReporter::ComposeSystemProfile(Sample(2, true), false, "ignored");
    const QStringList lines = Lines(text);
    EXPECT_EQ(lines.first(), "==> Basic Information <==");
    // Worked values from Sample: instant 1700000000 at +01:00 gives 23:13:20, and the build date
    // shows in its own -05:00 offset. 2000000 shows as 2 MB and 1500000 as 1.5 MB, while 999 stays
    // in bytes. 1 is the singular "1 byte" and 1400 shows as 1 KB. The executable size gets
    // thousands separators, and interface lines carry their index as "0>".
    const QStringList expected = {"Current date: 2023-11-14T23:13:20+01:00",
                                  "Version: 2.0.3.0",
                                  "Retail Build: Yes",
                                  "Orbenhall Build: No",
                                  "Sandboxed: No",
                                  "Cocoa Build: No",
                                  "Available HDD: 2 MB",
                                  "Available RAM: 999 bytes",
                                  "Runtime.MemoryUsed: 1.5 MB",
                                  "Runtime.ObjectCount: 42",
                                  "Compiler Version: 2021r2",
                                  "Build Date: 2020-09-13T07:26:40-05:00",
                                  "64bit Windows: True",
                                  "Windows Aero: False",
                                  "Executable Size: 1,234,567 bytes",
                                  "Executable Modification Date: 2020-09-13T12:26:40Z",
                                  "Processor Count: 8",
                                  "RAM: 1 byte",
                                  "Memoryload: 37%",
                                  "Working Set Size: 1 KB",
                                  "Quota Paged Pool Usage: --",
                                  "Network Interface count: 2",
                                  "0> IPAddress: 10.0.0.0",
                                  "1> SubnetMask: 255.255.255.0"};
    // Checked by presence only; the order of sections is checked next.
    for (const QString& line : expected) EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    const QStringList headings = {
        "==> Basic Information <==",      "==> Version Information <==",  "==> Host Information <==",
        "==> Executable Information <==", "==> Hardware Information <==", "==> Memory Information <==",
        "==> Network Information <=="};
    // Each heading must come after the previous one, and any heading that is not the first line
    // must follow exactly one empty line.
    int previous = -1;
    for (const QString& heading : headings) {
        const int at = lines.indexOf(heading);
        ASSERT_GT(at, previous) << heading.toStdString();
        if (at > 0) {
            EXPECT_EQ(lines[at - 1], "") << "one empty line before " << heading.toStdString();
        }
        previous = at;
    }
    // Without the detailed section, the text has no trailing newline.
    EXPECT_EQ(lines.last(), "1> SubnetMask: 255.255.255.0") << "no line end after the last line";
    EXPECT_FALSE(text.contains("Detailed"));
}

TEST(SystemProfile, TheEdgesOfTheLayout)
{
    const struct {
        const char* name;
        bool detailed, executable;
        int interfaces;
        QString tool;
        QStringList tail;
    } cases[] = {
        {"no interfaces", false, true, 0, "", {"==> Network Information <==", "Network Interface count: 0"}},
        {"detailed, tool said nothing",
         true,
         true,
         0,
         "",
         {"Network Interface count: 0", "", "==> Detailed Information <=="}},
        {"detailed with output",
         true,
         true,
         1,
         "Arch: x86\nCPUs: 4\n",
         {"0> SubnetMask: 255.255.255.0", "", "==> Detailed Information <==", "Arch: x86", "CPUs: 4", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = Lines(
            BugReporter::ComposeSystemProfile(Sample(c.interfaces, c.executable), c.detailed, c.tool));
        EXPECT_EQ(lines.mid(lines.size() - c.tail.size()), c.tail);
    }
    // Without an executable, the section keeps its heading, followed by an empty line and the next
    // heading.
    const QStringList noExe = Lines(BugReporter::ComposeSystemProfile(Sample(0, false), false, ""));
    const int at = noExe.indexOf("==> Executable Information <==");
    EXPECT_EQ(noExe.mid(at, 3), (QStringList{"==> Executable Information <==", "", "==> Hardware Information <=="}));
}

// The detailed tool is a global setting, so it is reset after each test to keep a changed command
// out of later tests.
class SystemProfileTool : public AppFixture {
protected:
    void TearDown() override
    {
        BugReporter::SystemProfileTool() = BugReporter::ProfileTool();
        AppFixture::TearDown();
    }
};

TEST_F(SystemProfileTool, TheToolRunsByItsPathAndIsKilledAtItsLimitOrWhenAskedToStop)
{
    FakeProfileInput input([] { return Sample(0, false); });
    BugReporter::SystemProfileTool() = {"/bin/echo", {"from the tool"}, 30000};
    // The tool's standard output follows the Detailed heading. The second argument changes nothing
    // in the text.
    EXPECT_TRUE(BugReporter::GetSystemProfile(true, true).endsWith("==> Detailed Information <==\nfrom the tool\n"));
    EXPECT_EQ(BugReporter::GetSystemProfile(true, true), BugReporter::GetSystemProfile(true, false))
        << "silent changes nothing";

    // A tool that never ends: its time limit, or the worker's stop, ends it.
    BugReporter::SystemProfileTool() = {"/bin/sh", {"-c", "echo partial; exec sleep 60"}, 200};
    EXPECT_TRUE(BugReporter::GetSystemProfile(true, true).endsWith("==> Detailed Information <==\npartial\n"));
    BugReporter::SystemProfileTool().TimeLimitMs = 30000;
    int asked = 0;
    // With the limit back at 30000 ms, the stop callback returns true on its second call. That
    // ends the tool early, and its output so far is still kept.
    const QString stopped = BugReporter::GetSystemProfile(true, true, [&] { return ++asked >= 2; });
    EXPECT_TRUE(stopped.endsWith("partial\n"));

    BugReporter::SystemProfileTool() = {"/no/such/tool", {}, 30000};
    // A tool that cannot be started leaves the heading as the last line, with nothing after it.
    EXPECT_TRUE(BugReporter::GetSystemProfile(true, true).endsWith("==> Detailed Information <=="));
}

TEST(AnonymousProfile, PathsKeepNoHomeAndNoLoginNameAndTheCommandLineNoFolders)
{
    // Fields are the home, the same home reached through a link, and the login name.
    const BugReporter::UserTraces ann{"/home/ann", "/data/users/ann", "ann"};
    // A trailing slash on the home still matches the bare home, which becomes ~.
    const BugReporter::UserTraces homeOnly{"/home/ann/", "", ""};
    const struct {
        QString path;
        BugReporter::UserTraces user;
        QString expected;
    } paths[] = {
        {"/home/ann/.local/share/Brindlewick", ann, "~/.local/share/Brindlewick"},
        {"/home/ann", homeOnly, "~"},
        // The home reached through a link, as the resolved program path gives it.
        {"/data/users/ann/bin/QuillmereII", ann, "~/bin/QuillmereII"},
        {"/data/users/ann", ann, "~"},
        // The login name where it stands alone, outside home.
        {"/run/media/ann/GAMES/QuillmereII", ann, "/run/media/--/GAMES/QuillmereII"},
        {"/srv/xdg/ann/share/Brindlewick", ann, "/srv/xdg/--/share/Brindlewick"},
        {"/home/ann/backup/ann/save.qre", ann, "~/backup/--/save.qre"},
        {"ann/save.qre", ann, "--/save.qre"},
        // Names that only contain it stay.
        {"/usr/share/annotations/ann.qre", ann, "/usr/share/annotations/ann.qre"},
        {"/home/anna/games", ann, "/home/anna/games"},
        {"/data/users/annex", ann, "/data/users/annex"},
        {"/opt/q/quillmere2", ann, "/opt/q/quillmere2"},
        // A home of "/" (or none) would hide every path.
        {"/home/ann/x", {"/", "/", ""}, "/home/ann/x"},
        {"/home/ann/x", {"", "", "ann"}, "/home/--/x"},
    };
    for (const auto& c : paths)
        EXPECT_EQ(BugReporter::AnonymousPath(c.path, c.user), c.expected) << c.path.toStdString();

    const struct {
        QStringList arguments;
        QString expected;
    } lines[] = {
        {{"/home/ann/bin/QuillmereII", "/home/ann/My Games/Ann's escape.qre"}, "QuillmereII Ann's escape.qre"},
        {{"./QuillmereII", "--crash-report", "/home/ann/.local/state/x/Quillmere II_1.crash"},
         "QuillmereII --crash-report Quillmere II_1.crash"},
        {{"QuillmereII", "--file=/home/ann/a.qre", "-v"}, "QuillmereII --file=a.qre -v"},
        {{"QuillmereII", "-o/home/ann=x"}, "QuillmereII ann=x"},
        // Relative paths, and names that are the login name.
        {{"QuillmereII", "../ann/saves/game.qre", "ann", "--file=ann"}, "QuillmereII game.qre -- --file=--"},
        {{"QuillmereII", "annotations.qre"}, "QuillmereII annotations.qre"},
        {{"QuillmereII"}, "QuillmereII"},
        {{}, ""},
    };
    for (const auto& c : lines)
        EXPECT_EQ(BugReporter::CommandLineWithoutPaths(c.arguments, ann), c.expected)
            << c.arguments.join(' ').toStdString();
}

// A home reached through a link: the paths the system resolves lose it too.
TEST(AnonymousProfile, AHomeThroughALinkIsHomeToo)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString real = root.filePath("data/users/ann"), home = root.filePath("home/ann");
    ASSERT_TRUE(QDir().mkpath(real + "/bin"));
    ASSERT_TRUE(QDir().mkpath(root.filePath("home")));
    // home/ann is a link to data/users/ann, and the executable path is taken from the resolved
    // folder, as the system would report it.
    ASSERT_TRUE(QFile::link(real, home));
    ProfileInput in = Sample(0, true);
    in.Machine.ShortUsername = "ann";
    in.UserLibrary = root.filePath("xdg/ann/share");
    in.ExecutableFile->Path = QFileInfo(real + "/bin").canonicalFilePath() + "/QuillmereII";
    // Given the linked home and the arguments, MakeAnonymous rewrites the executable path through
    // the resolved home, the library through the login component, and the command line down to
    // names.
    BugReporter::MakeAnonymous(in, home, {in.ExecutableFile->Path, "saves/ann"});
    EXPECT_EQ(in.ExecutableFile->Path, "~/bin/QuillmereII");
    EXPECT_EQ(in.UserLibrary, root.path() + "/xdg/--/share");
    EXPECT_EQ(in.Machine.CommandLine, "QuillmereII --");
}

// The rule for texts, such as an exception's message: the home wherever it
// stands, the login wherever it is a name or a part of one in a path.
TEST(AnonymousText, ATextNamesNeitherTheHomeNorTheLoginInAPath)
{
    // The home is given with a trailing slash, yet bare /home/zed is still replaced in the cases
    // below.
    const BugReporter::UserTraces zed{"/home/zed/", "/data/users/zed", "zed"};
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {"Could not open /home/zed/Saves/a.qre", "Could not open ~/Saves/a.qre"},
        {"Could not open /data/users/zed/Saves/a.qre.", "Could not open ~/Saves/a.qre."},
        {"moved \"/home/zed\" to '/data/users/zed/old'", "moved \"~\" to '~/old'"},
        {"file:///home/zed/a.qre (/home/zed)", "file://~/a.qre (~)"},
        {"/home/zed.old/a", "~.old/a"},
        // Another user's home, and a home inside another path, are no home.
        {"/home/zedd/a.qre", "/home/zedd/a.qre"},
        {"/backup/data/users/zed/a", "/backup/data/users/--/a"},
        // The login as a name, or a part of one, wherever the path lies.
        {"Socket /tmp/runtime-zed/QuillmereII/handoff", "Socket /tmp/runtime---/QuillmereII/handoff"},
        {"/home/zed/Games (zed)/QuillmereII", "~/Games (--)/QuillmereII"},
        {"/run/media/zed/GAMES/zed_saves/x.qre", "/run/media/--/GAMES/--_saves/x.qre"},
        {"zed/x and /mnt/lazed/zedd/zed2/Zed", "--/x and /mnt/lazed/zedd/zed2/Zed"},
        {"line one /a\nzed/b\nzed has no path here", "line one /a\n--/b\nzed has no path here"},
        {"/srv/zed-zed", "/srv/-----"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BugReporter::AnonymousText(c.text, zed), c.expected) << c.text.toStdString();

    // A home of "/" hides nothing; no login changes no name.
    EXPECT_EQ(BugReporter::AnonymousText("/home/zed/x", {"/", "", ""}), "/home/zed/x");
    EXPECT_EQ(BugReporter::AnonymousText("/a/zed", {"", "", ""}), "/a/zed");
}

// Every field stays in its place; those that name someone say "--".
TEST(AnonymousProfile, TheFieldsThatNameTheUserTheMachineOrTheNetworkAreNeutral)
{
    // Every identifying field is filled so the test can show each one is neutralised.
    ProfileInput in = Sample(2, true);
    in.UserLibrary = "/home/ann/.local/share";
    in.ExecutableFile->Path = "/home/ann/bin/quillmere2";
    in.Machine.ComputerName = "anns-laptop";
    in.Machine.ShortUsername = "ann";
    in.Machine.UserName = "Ann Example";
    in.Machine.CommandLine = "/home/ann/bin/quillmere2 /home/ann/save.qre";
    in.Machine.MACAddress = "52:54:00:12:34:56";
    in.Machine.MachineID = "0f1e2d3c-4b5a-4697-8877-665544332211";
    BugReporter::MakeAnonymous(in, "/home/ann", {"/home/ann/bin/quillmere2", "/home/ann/save.qre"});
    const QString text = BugReporter::ComposeSystemProfile(in, false, QString());
    const QStringList lines = Lines(text);
    // Identity and network fields become --. Paths lose the home and the command line keeps only
    // names. The machine id passes through MakeAnonymous unchanged, and the subnet mask is kept.
    const QStringList expected = {"User Library: ~/.local/share",
                                  "Computer name: --",
                                  "Short Username: --",
                                  "User Name: --",
                                  "Command Line: quillmere2 save.qre",
                                  "Executable Name: quillmere2",
                                  "Executable Path: ~/bin/quillmere2",
                                  "MAC Address: --",
                                  "Machine ID: 0f1e2d3c-4b5a-4697-8877-665544332211",
                                  "Network Interface count: 2",
                                  "0> IPAddress: --",
                                  "0> MACAddress: --",
                                  "0> SubnetMask: 255.255.255.0",
                                  "1> IPAddress: --",
                                  "1> MACAddress: --"};
    for (const QString& line : expected) EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    // Checked without regard to case, so the user name, the computer name, the MAC prefix and the
    // interface addresses are all absent.
    for (const char* secret : {"ann", "laptop", "52:54", "10.0.0."})
        EXPECT_FALSE(text.contains(secret, Qt::CaseInsensitive)) << secret;
    // The same lines as before, in the same order.
    EXPECT_EQ(lines.size(), Lines(BugReporter::ComposeSystemProfile(Sample(2, true), false, QString())).size());
}

// What this machine really is never reaches the profile that is sent.
TEST_F(SystemProfileTool, TheGatheredProfileNamesNoOne)
{
    // The raw facts of this machine are gathered separately, to provide the values that must not
    // appear in the profile.
    const MachineFacts raw = MachineFactsReader::Gather();
    // Uses the machine's real profile rather than Sample, so real values are checked.
    const QString text = BugReporter::GetSystemProfile(false, true);
    QStringList secrets = {QDir::homePath(), raw.ComputerName, raw.ShortUsername, raw.UserName, raw.MACAddress};
    for (const NetworkInterfaceFacts& face : raw.Interfaces) secrets << face.IPAddress << face.MACAddress;
    for (const QString& secret : secrets) {
        // Empty facts and an all-zero MAC (the loopback's) name no one.
        if (secret.size() < 3 || secret == "00:00:00:00:00:00") continue;
        EXPECT_FALSE(text.contains(secret)) << secret.toStdString();
    }
    const QStringList lines = Lines(text);
    for (const char* line : {"Computer name: --", "Short Username: --", "User Name: --", "MAC Address: --"})
        EXPECT_TRUE(lines.contains(line)) << line;
}

TEST(MachineFacts, KilobyteFiguresFromProcTables)
{
    const QString table =
        "MemTotal:       16318712 kB\nMemAvailable:    8000000 kB\nHugePages_Total:       0\nVmRSS:\t  1024 kB\n";
    // kB figures are multiplied by 1024 into bytes. A value without a unit is taken as it is. A
    // key must match whole, so "Mem" finds nothing, and nothing found gives -1.
    EXPECT_EQ(MachineFactsReader::KilobyteFigure(table, "MemTotal"), 16318712.0 * 1024);
    EXPECT_EQ(MachineFactsReader::KilobyteFigure(table, "VmRSS"), 1024.0 * 1024);
    EXPECT_EQ(MachineFactsReader::KilobyteFigure(table, "HugePages_Total"), 0.0) << "a count without unit";
    EXPECT_EQ(MachineFactsReader::KilobyteFigure(table, "Mem"), -1.0) << "whole keys only";
    EXPECT_EQ(MachineFactsReader::KilobyteFigure(table, "SwapTotal"), -1.0);

    // Real readings of this machine must be positive, and there must be at least one interface.
    const MachineFacts real = MachineFactsReader::Gather();
    EXPECT_GT(real.PhysicalRAM, 0);
    EXPECT_GT(real.WorkingSetSize, 0);
    EXPECT_GT(real.ProcessorCount, 0);
    EXPECT_FALSE(real.Interfaces.empty()) << "the loopback at least";
}

TEST(MachineFacts, TheMachineIdLeavesOnlyAsAKeyedHashForThisProgram)
{
    // Expected values: HMAC-SHA256 of the program's id keyed with the machine
    // id's bytes, cut to 16 bytes, version 4 and variant bits set; worked out
    // with an independent HMAC.
    const QByteArray otherProgram = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const struct {
        QString machineId;
        QByteArray appId;
        QString expected;
    } cases[] = {
        {"0123456789abcdef0123456789abcdef", MachineFactsReader::kApplicationID,
         "2f4676ee-5a3d-4bf4-b040-dbe59e24f423"},
        {"0123456789ABCDEF0123456789ABCDEF\n", MachineFactsReader::kApplicationID,
         "2f4676ee-5a3d-4bf4-b040-dbe59e24f423"},
        {"0123456789abcdef0123456789abcdef", otherProgram, "4e7a9185-25b9-4da8-ad4b-4f264a130726"},
        // Not a machine id: nothing rather than something that could be one.
        {"", MachineFactsReader::kApplicationID, ""},
        {"0123456789abcdef0123456789abcde", MachineFactsReader::kApplicationID, ""},
        {"0123456789abcdef0123456789abcdeg", MachineFactsReader::kApplicationID, ""},
        {"01234567-89ab-cdef-0123-456789abcdef", MachineFactsReader::kApplicationID, ""},
        {"00000000000000000000000000000000", MachineFactsReader::kApplicationID, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MachineFactsReader::AppSpecificMachineID(c.machineId, c.appId), c.expected)
            << c.machineId.toStdString();

    QFile file(QStringLiteral("/etc/machine-id"));
    // Machines without the file skip the comparison with real data.
    if (!file.open(QIODevice::ReadOnly)) GTEST_SKIP() << "this machine has no machine id";
    const QString raw = QString::fromLatin1(file.readAll()).trimmed();
    const MachineFacts real = MachineFactsReader::Gather();
    EXPECT_EQ(real.MachineID, MachineFactsReader::AppSpecificMachineID(raw, MachineFactsReader::kApplicationID));
    // With the dashes removed, the raw id must not appear inside the hashed id.
    EXPECT_FALSE(QString(real.MachineID).remove(QLatin1Char('-')).contains(raw, Qt::CaseInsensitive));
}
