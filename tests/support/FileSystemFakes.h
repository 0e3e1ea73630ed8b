#pragma once
// The file system as a test wants it, each installed for as long as it lives:
// the volumes' free space, file steps that fail, and where the running
// program's file is.
#include "platform/files/FolderItem.h"
#include "platform/files/IOErrors.h"
#include "platform/files/Volume.h"

#include <functional>
#include <memory>
#include <optional>

// Answers what is set and asks the system for the rest.
class FakeVolumes final : public VolumeFacts {
public:
    FakeVolumes() { mPrevious = SetVolumeFacts(this); }
    explicit FakeVolumes(VolumeInfo boot) : FakeVolumes() { Boot = std::move(boot); }
    explicit FakeVolumes(std::function<qint64(const QString& path)> freeSpace) : FakeVolumes()
    {
        FreeSpace = std::move(freeSpace);
    }
    ~FakeVolumes() override { SetVolumeFacts(mPrevious); }
    FakeVolumes(const FakeVolumes&) = delete;
    FakeVolumes& operator=(const FakeVolumes&) = delete;

    std::optional<VolumeInfo> Boot;
    std::function<qint64(const QString& path)> FreeSpace;

    VolumeInfo BootVolume() override { return Boot ? *Boot : VolumeFacts::BootVolume(); }
    qint64 FreeSpaceAt(const QString& path) override
    {
        return FreeSpace ? FreeSpace(path) : VolumeFacts::FreeSpaceAt(path);
    }

private:
    VolumeFacts* mPrevious = nullptr;
};

// Fails the file steps for which Fault answers an errno; none while it is empty.
class InjectedFileFaults final : public IOErrors::FileFaults {
public:
    using Rule = std::function<int(IOErrors::Step step, const QString& path)>;
    explicit InjectedFileFaults(Rule fault = nullptr) : Fault(std::move(fault))
    {
        mPrevious = IOErrors::SetFileFaults(this);
    }
    ~InjectedFileFaults() override { IOErrors::SetFileFaults(mPrevious); }
    InjectedFileFaults(const InjectedFileFaults&) = delete;
    InjectedFileFaults& operator=(const InjectedFileFaults&) = delete;

    Rule Fault;
    int ErrnoFor(IOErrors::Step step, const QString& path) override { return Fault ? Fault(step, path) : 0; }

private:
    IOErrors::FileFaults* mPrevious = nullptr;
};

// ExecutableFile() answers Path (a test's program folder).
class FixedExecutableFile final : public ExecutableFileSource {
public:
    explicit FixedExecutableFile(QString path) : Path(std::move(path)) { mPrevious = SetExecutableFileSource(this); }
    ~FixedExecutableFile() override { SetExecutableFileSource(mPrevious); }
    FixedExecutableFile(const FixedExecutableFile&) = delete;
    FixedExecutableFile& operator=(const FixedExecutableFile&) = delete;

    QString Path;
    FolderItemPtr ExecutableFile() override { return std::make_shared<FolderItem>(Path); }

private:
    ExecutableFileSource* mPrevious = nullptr;
};
