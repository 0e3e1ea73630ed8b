#pragma once
// The file system as a test wants it, each installed for as long as it lives:
// the volumes' free space, file steps that fail, and where the running
// program's file is.
#include "platform/files/FolderItem.h"
#include "platform/files/IOErrors.h"
#include "platform/files/Volume.h"
#include "support/StandInScope.h"

#include <functional>
#include <memory>
#include <optional>

// Answers what is set and asks the system for the rest.
class FakeVolumes final : public VolumeFacts {
public:
    FakeVolumes() = default;
    explicit FakeVolumes(VolumeInfo boot) : FakeVolumes() { Boot = std::move(boot); }
    explicit FakeVolumes(std::function<qint64(const QString& path)> freeSpace) : FakeVolumes()
    {
        FreeSpace = std::move(freeSpace);
    }

    std::optional<VolumeInfo> Boot;
    std::function<qint64(const QString& path)> FreeSpace;

    VolumeInfo BootVolume() override { return Boot ? *Boot : VolumeFacts::BootVolume(); }
    qint64 FreeSpaceAt(const QString& path) override
    {
        return FreeSpace ? FreeSpace(path) : VolumeFacts::FreeSpaceAt(path);
    }

private:
    StandInScope<VolumeFacts, SetVolumeFacts> mInstalled{this};
};

// Fails the file steps for which Fault answers an errno; none while it is empty.
class InjectedFileFaults final : public IOErrors::FileFaults {
public:
    using Rule = std::function<int(IOErrors::Step step, const QString& path)>;
    explicit InjectedFileFaults(Rule fault = nullptr) : Fault(std::move(fault)) {}

    Rule Fault;
    int ErrnoFor(IOErrors::Step step, const QString& path) override { return Fault ? Fault(step, path) : 0; }

private:
    StandInScope<IOErrors::FileFaults, IOErrors::SetFileFaults> mInstalled{this};
};

// ExecutableFile() answers Path (a test's program folder).
class FixedExecutableFile final : public ExecutableFileSource {
public:
    explicit FixedExecutableFile(QString path) : Path(std::move(path)) {}

    QString Path;
    FolderItemPtr ExecutableFile() override { return std::make_shared<FolderItem>(Path); }

private:
    StandInScope<ExecutableFileSource, SetExecutableFileSource> mInstalled{this};
};
