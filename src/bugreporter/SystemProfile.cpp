/*
 * Produces the system profile text. GetSystemProfile asks the current ProfileGatherer (the
 * built-in one, or one set by SetProfileGatherer) for a ProfileInput, and for a detailed profile
 * also runs the external profile tool. ComposeSystemProfile then lays everything out as fixed
 * sections of "Label: value" lines joined by the platform's line end. The built-in gatherer reads
 * the application, the allocator, the executable file and MachineFactsReader, and passes the
 * result through MakeAnonymous before it is composed.
 */
#include "bugreporter/SystemProfile.h"

#include "app/App.h"
#include "bugreporter/AnonymousProfile.h"
#include "core/ExtensionDate.h"
#include "core/GlobalMethods.h"
#include "core/UniversalExtension.h"
#include "platform/files/FolderItem.h"
#include "platform/files/SpecialFolder.h"
#include "platform/runtime/ReplaceableService.h"
#include "platform/system/ProcessRunner.h"
#include "platform/values/LineEndings.h"
#include "storage/FileSizes.h"
#include "storage/SupportFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <malloc.h>

namespace BugReporter {
namespace {

// Sizes are formatted with no decimals here; the executable's size below uses one decimal.
QString Size(double bytes) { return FolderItemExtension::FormatFileSize(bytes, 0, true); }
QString Stamp(const DateTime& date) { return ExtensionDate::ISO8601TimeStampTPX(date); }
QString TrueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

ProfileInput GatherInput()
{
    ProfileInput input;
    input.Now = DateTime::Now();
    Application* app = ::App();
    input.Version = QStringLiteral("%1.%2.%3.%4")
                        .arg(app->MajorVersion())
                        .arg(app->MinorVersion())
                        .arg(app->BugVersion())
                        .arg(app->NonReleaseVersion());
    input.Sandboxed = GlobalMethods::IsSandboxed();
    // uordblks is the number of bytes the C library's allocator counts as handed out from its
    // arenas, read as a double for Size.
    input.MemoryUsed = double(mallinfo2().uordblks);
    // The run-time keeps no count of live objects.
    input.ObjectCount = 0;
    input.UserLibrary = FolderItemExtension::PathTPX(SpecialFolder::ApplicationData(), false);
    input.LongVersion = app->LongVersion();
    input.ShortVersion = app->ShortVersion();
    input.PackageInfo = app->PackageInfo();
    input.BuildDate = BuildDateTime(app);
    input.SystemVersion = GlobalMethods::GetSystemVersion(false);
    // When no executable file is found, ExecutableFile stays empty and the executable section
    // shows only its heading.
    if (FolderItemPtr executable = ExecutableFile()) {
        const QFileInfo info(executable->NativePath());
        ProfileInput::Executable facts;
        facts.Name = executable->Name();
        facts.Path = FolderItemExtension::PathTPX(executable, false);
        facts.Size = executable->Length();
        facts.Modified = DateTime::FromQDateTime(info.lastModified());
        // Not every file system records a file's birth time; when it is invalid, the last metadata
        // change stands in as the creation date.
        const QDateTime born = info.birthTime();
        facts.Created = DateTime::FromQDateTime(born.isValid() ? born : info.metadataChangeTime());
        input.ExecutableFile = facts;
    }
    input.Machine = MachineFactsReader::Gather();
    // This runs last so that it sees every gathered field. It is given the home path and the
    // command-line arguments.
    MakeAnonymous(input, QDir::homePath(), QCoreApplication::arguments());
    return input;
}

// The built-in gatherer. RealGatherer keeps a single function-local instance, made on first use.
class SystemGatherer final : public ProfileGatherer {
public:
    ProfileInput Gather() override { return GatherInput(); }
};

ProfileGatherer& RealGatherer()
{
    static SystemGatherer gatherer;
    return gatherer;
}

// gGatherer starts out with RealGatherer; SetProfileGatherer swaps it out. Every GetSystemProfile
// call asks it anew.
ReplaceableService<ProfileGatherer> gGatherer(RealGatherer);

// The path, arguments and time limit come from the shared SystemProfileTool at each call, and
// shouldStop is passed on to RunProcess. Only the output is used, decoded in the local 8-bit
// encoding; the outcome's other fields are ignored.
QString RunTool(const std::function<bool()>& shouldStop)
{
    const ProfileTool tool = SystemProfileTool();
    const ProcessOutcome outcome = RunProcess(tool.Path, tool.Arguments, tool.TimeLimitMs, shouldStop);
    return QString::fromLocal8Bit(outcome.Output);
}

} // namespace

// Depends only on its arguments. The detailed section is added only when detailed is set, and
// toolOutput is ignored otherwise.
QString ComposeSystemProfile(const ProfileInput& in, bool detailed, const QString& toolOutput)
{
    const MachineFacts& m = in.Machine;
    QStringList lines{
        QStringLiteral("==> Basic Information <=="),
        QStringLiteral("Current date: ") + Stamp(in.Now),
        QStringLiteral("Version: ") + in.Version,
        QStringLiteral("Retail Build: Yes"),
        QStringLiteral("Orbenhall Build: No"),
        QStringLiteral("Sandboxed: ") + UniversalExtension::ToEnglishTPX(in.Sandboxed),
        QStringLiteral("Cocoa Build: No"),
        QStringLiteral("Available HDD: ") + Size(m.AvailableHDD),
        QStringLiteral("Available RAM: ") + Size(m.AvailableRAM),
        QStringLiteral("Runtime.MemoryUsed: ") + Size(in.MemoryUsed),
        QStringLiteral("Runtime.ObjectCount: ") + QString::number(in.ObjectCount),
        QStringLiteral("Compiler Version: 2021r2"),
        QStringLiteral("User Library: ") + in.UserLibrary,
        QString(),
        QStringLiteral("==> Version Information <=="),
        QStringLiteral("Long Version: ") + in.LongVersion,
        QStringLiteral("Short Version: ") + in.ShortVersion,
        QStringLiteral("Package Info: ") + in.PackageInfo,
        QStringLiteral("Build Date: ") + Stamp(in.BuildDate),
        QString(),
        QStringLiteral("==> Host Information <=="),
        QStringLiteral("Computer name: ") + m.ComputerName,
        QStringLiteral("Short Username: ") + m.ShortUsername,
        QStringLiteral("User Name: ") + m.UserName,
        QStringLiteral("Command Line: ") + m.CommandLine,
        QStringLiteral("OS Name: ") + m.OSName,
        QStringLiteral("OS Version: ") + in.SystemVersion,
        QStringLiteral("64bit Windows: ") + TrueFalse(m.Is64bit),
        QStringLiteral("Windows Aero: ") + TrueFalse(m.WindowsAero),
        QString(),
        QStringLiteral("==> Executable Information <=="),
    };
    // Without an executable file, the heading is followed directly by the empty line before the
    // hardware section.
    if (in.ExecutableFile) {
        const auto& exe = *in.ExecutableFile;
        lines << QStringLiteral("Executable Name: ") + exe.Name << QStringLiteral("Executable Path: ") + exe.Path
              << QStringLiteral("Executable Size: ") + FolderItemExtension::FormatFileSize(double(exe.Size), 1, true)
              << QStringLiteral("Executable Modification Date: ") + Stamp(exe.Modified)
              << QStringLiteral("Executable Creation Date: ") + Stamp(exe.Created);
    }
    lines << QString() << QStringLiteral("==> Hardware Information <==") << QStringLiteral("CPU Brand: ") + m.CPUBrand
          << QStringLiteral("MAC Address: ") + m.MACAddress << QStringLiteral("Machine ID: ") + m.MachineID
          << QStringLiteral("Processor Count: ") + QString::number(m.ProcessorCount) << QString()
          << QStringLiteral("==> Memory Information <==") << QStringLiteral("RAM: ") + Size(m.PhysicalRAM)
          << QStringLiteral("Available Page File Memory: ") + Size(m.AvailablePageFileMemory)
          << QStringLiteral("Available Physical Memory: ") + Size(m.AvailablePhysicalMemory)
          << QStringLiteral("Available Virtual Memory: ") + Size(m.AvailableVirtualMemory)
          << QStringLiteral("Memoryload: ") + QString::number(m.MemoryLoad) + QLatin1Char('%')
          << QStringLiteral("Total Page File Memory: ") + Size(m.TotalPageFileMemory)
          << QStringLiteral("Total Physical Memory: ") + Size(m.TotalPhysicalMemory)
          << QStringLiteral("Total Virtual Memory: ") + Size(m.TotalVirtualMemory)
          << QStringLiteral("Page Fault Count: ") + QString::number(m.PageFaultCount)
          << QStringLiteral("Peak Working Set Size: ") + Size(m.PeakWorkingSetSize)
          << QStringLiteral("Working Set Size: ") + Size(m.WorkingSetSize)
          << QStringLiteral("Quota Peak Paged Pool Usage: ") + Size(m.QuotaPeakPagedPoolUsage)
          << QStringLiteral("Quota Paged Pool Usage: ") + Size(m.QuotaPagedPoolUsage)
          << QStringLiteral("Quota Peak Non Paged Pool Usage: ") + Size(m.QuotaPeakNonPagedPoolUsage)
          << QStringLiteral("Quota Non Paged Pool Usage: ") + Size(m.QuotaNonPagedPoolUsage)
          << QStringLiteral("Pagefile Usage: ") + Size(m.PagefileUsage)
          << QStringLiteral("Peak Pagefile Usage: ") + Size(m.PeakPagefileUsage) << QString()
          << QStringLiteral("==> Network Information <==")
          << QStringLiteral("Network Interface count: ") + QString::number(m.Interfaces.size());
    // Interfaces are numbered from 0 with three lines each, for example "0> IPAddress: …", "0>
    // MACAddress: …", "0> SubnetMask: …".
    for (size_t i = 0; i < m.Interfaces.size(); ++i) {
        const QString index = QString::number(i);
        lines << index + QStringLiteral("> IPAddress: ") + m.Interfaces[i].IPAddress
              << index + QStringLiteral("> MACAddress: ") + m.Interfaces[i].MACAddress
              << index + QStringLiteral("> SubnetMask: ") + m.Interfaces[i].SubnetMask;
    }
    // The heading appears even when the tool gave no output.
    if (detailed) {
        lines << QString() << QStringLiteral("==> Detailed Information <==");
        if (!toolOutput.isEmpty()) lines << toolOutput;
    }
    return lines.join(EndOfLine());
}

// A single default-made ProfileTool is shared through the returned reference. Changes made through
// it apply to every later RunTool.
ProfileTool& SystemProfileTool()
{
    static ProfileTool tool;
    return tool;
}

// nullptr becomes an empty std::function for shouldStop.
QString GetSystemProfile(bool detailed, bool silent) { return GetSystemProfile(detailed, silent, nullptr); }

QString GetSystemProfile(bool detailed, bool /*silent*/, const std::function<bool()>& shouldStop)
{
    // The gatherer is looked up at each call, so one replaced between calls takes effect on the
    // next profile.
    const ProfileInput input = gGatherer.Current().Gather();
    // The external tool runs only for a detailed profile.
    return ComposeSystemProfile(input, detailed, detailed ? RunTool(shouldStop) : QString());
}

} // namespace BugReporter

// The new gatherer is handed to gGatherer.Replace, whose result is returned; every later
// GetSystemProfile call gathers through it.
ProfileGatherer* SetProfileGatherer(ProfileGatherer* gatherer) { return BugReporter::gGatherer.Replace(gatherer); }
