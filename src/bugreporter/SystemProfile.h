#pragma once
// The system profile of a bug report: labelled lines in sections about the
// program, the machine, its memory, this process and the network interfaces;
// the detailed profile adds a system tool's output. Lines are joined by the
// platform's line end, with none after the last.
#include "platform/system/MachineFacts.h"
#include "platform/values/DateTime.h"

#include <QString>
#include <functional>
#include <optional>

// What one profile is made of, gathered just before it is written.
struct ProfileInput {
    static DateTime Epoch() { return DateTime::FromInstant(0, 0, TimeZone::FromSeconds(0)); }
    DateTime Now = Epoch();
    QString Version; // "2.0.3.0"
    bool Sandboxed = false;
    double MemoryUsed = -1; // the heap the program holds
    qint64 ObjectCount = 0;
    QString UserLibrary;
    QString LongVersion, ShortVersion, PackageInfo;
    DateTime BuildDate = Epoch();
    QString SystemVersion;
    struct Executable {
        QString Name, Path;
        qint64 Size = 0;
        DateTime Modified = Epoch();
        DateTime Created = Epoch();
    };
    std::optional<Executable> ExecutableFile;
    MachineFacts Machine;
};

namespace BugReporter {

QString ComposeSystemProfile(const ProfileInput& input, bool detailed, const QString& toolOutput);

// The tool of the detailed section: a program without personal data in its
// output, run by its full path, killed when it runs past the time limit.
struct ProfileTool {
    QString Path = QStringLiteral("/usr/bin/lscpu");
    QStringList Arguments;
    int TimeLimitMs = 30000;
};
ProfileTool& SystemProfileTool();

// Gathers (anonymous, see AnonymousProfile.h) and composes. silent changes
// nothing on this system.
QString GetSystemProfile(bool detailed, bool silent);
// The same for a worker: the tool is killed as soon as shouldStop answers True.
QString GetSystemProfile(bool detailed, bool silent, const std::function<bool()>& shouldStop);

} // namespace BugReporter

// What GetSystemProfile gathers from this system; tests install facts of their own.
class ProfileGatherer {
public:
    virtual ~ProfileGatherer() = default;
    virtual ProfileInput Gather() = 0;
};

// Installs a gatherer (not owned); nullptr restores the system's. Answers the previous one.
ProfileGatherer* SetProfileGatherer(ProfileGatherer* gatherer);
