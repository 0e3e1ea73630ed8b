#include "updates/UpdateDownload.h"

#include "app/App.h"
#include "core/GlobalLocalization.h"
#include "core/MakerWebSite.h"
#include "platform/files/SpecialFolder.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Host.h"
#include "platform/runtime/ReplaceableService.h"
#include "platform/values/LineEndings.h"
#include "storage/CorePreferences.h"
#include "storage/SupportFiles.h"
#include "storage/TempFiles.h"
#include "ui/windows/MsgBox.h"
#include "updates/UpdateFileNames.h"

#include <QUrl>
#include <cerrno>
#include <cmath>

namespace {

// Names tried at the hand-off before giving up on a folder.
constexpr int kMaxNames = 1000;

// Link errors after which a copy can still serve: another file system, one
// without hard links, or a system that lets this user link the file
// neither by its descriptor nor through /proc.
bool CopyInstead(int err)
{
    return err == EXDEV || err == EPERM || err == ENOENT || err == EMLINK || err == ENOSYS || err == EOPNOTSUPP
           || err == ENOTSUP;
}

// Copies the held download to a new file of that name in folder: false when
// the name is taken, whatever took it. A failed copy removes the file it
// created and nothing else.
bool CopyToNew(const BinaryStreamPtr& held, const HeldFolderPtr& folder, const QString& name)
{
    BinaryStreamPtr out;
    try {
        out = BinaryStream::CreateExclusiveIn(folder, name);
    } catch (const IOException& error) {
        if (error.ErrorNumber == IOErrors::ErrorNumberFromErrno(EEXIST)) return false;
        throw;
    }
    try {
        held->SetBytePosition(0);
        held->CopyRestTo(*out);
        out->Flush();
        out->Close();
    } catch (const IOException&) {
        // By the name it was made under only while that still names it.
        try {
            out->RemoveOwnName();
        } catch (const IOException&) {
        }
        throw;
    }
    return true;
}

UpdateHandOffSteps& RealSteps()
{
    static UpdateHandOffSteps real;
    return real;
}

ReplaceableService<UpdateHandOffSteps> gSteps(RealSteps);

UpdateHandOffSteps& Steps() { return gSteps.Current(); }

} // namespace

UpdateHandOffSteps* SetUpdateHandOffSteps(UpdateHandOffSteps* steps) { return gSteps.Replace(steps); }

void UpdateHandOffSteps::SavePreferences() { CorePreferences::Save(); }
void UpdateHandOffSteps::Reveal(const FolderItemPtr& file) { FolderItemExtension::RevealTPX(file); }
void UpdateHandOffSteps::Tell(const QString& message) { CoreBasicUI::MsgBoxTPX(message, false, true, false, nullptr); }
void UpdateHandOffSteps::ShowWebSite(const QString& url) { Host().ShowURL(url); }

void UpdateHandOffSteps::Quit(int exitCode)
{
    if (class App* app = App()) app->Quit(exitCode);
}

const QString UpdateDownload::kDownload = QStringLiteral("Download");
const QString UpdateDownload::kStop = QStringLiteral("Stop");
const QString UpdateDownload::kQuitAndInstall = QStringLiteral("Quit && Install");

UpdateDownload::UpdateDownload(std::function<void()> changed, std::function<void()> closeWindow)
    : mChanged(std::move(changed)), mCloseWindow(std::move(closeWindow))
{
    mSocket.HeadersReceived = [this](HTTPSocketTPX&, const QString&, qint64 status) { OnHeaders(status); };
    mSocket.ReceivingProgressed = [this](HTTPSocketTPX&, qint64 received, qint64 total, const QByteArray& data) {
        OnProgress(received, total, data);
    };
    mSocket.FileReceived = [this](HTTPSocketTPX&, const QString& url, qint64 status, const FolderItemPtr& file) {
        OnFile(url, status, file);
    };
    mSocket.ContentReceived = [this](HTTPSocketTPX&, const QString&, qint64, const QString&) {
        mDisplay.StatusText = QStringLiteral("Page Received");
        Changed();
    };
    mSocket.Error = [this](HTTPSocketTPX&, const RuntimeException& error) {
        CancelDownload(QStringLiteral("Error: ") + error.Message);
    };
    mSocket.AuthenticationRequested = [this](HTTPSocketTPX&, const QString&, QString&, QString&) {
        mDisplay.StatusText = QStringLiteral("Authentication Required!");
        Changed();
        return false;
    };
}

void UpdateDownload::Press()
{
    const QString caption = mDisplay.ButtonCaption;
    if (caption == kDownload) {
        if (DownloadURL.isEmpty()) {
            Steps().ShowWebSite(CoreWhiteLabel::MakerWebURL(QStringLiteral("https"), QStringLiteral("/")));
            if (mCloseWindow) mCloseWindow();
            return;
        }
        mRedirects = 0;
        BeginDownload(DownloadURL);
    } else if (caption == kStop) {
        CancelDownload(QString());
    } else if (caption == kQuitAndInstall) {
        HandOff();
    }
}

void UpdateDownload::BeginDownload(const QString& url)
{
    mDisplay.ButtonCaption = kStop;
    mDisplay.ProgressValue = 0;
    mDisplay.ProgressMaximum = 0;
    mDisplay.ProgressVisible = true;
    mDisplay.StatusVisible = true;
    mDisplay.StatusText = QStringLiteral("Connecting...");
    mDisplay.WheelVisible = true;
    Changed();
    // Created here, empty and for this download alone, before anything is
    // written, and held locked from now on.
    Release();
    try {
        const FolderItemExtension::CreatedTempFile created = FolderItemExtension::CreateTempFileTPX();
        mDownloadedFile = created.File;
        mHold = created.Stream;
    } catch (const IOException&) {
        mDownloadedFile.reset();
    }
    if (!mDownloadedFile) {
        CancelDownload(QStringLiteral("Error: The download could not be stored in the temporary folder."));
        return;
    }
    mCurrentURL = mSocket.EnsureHTTPS(url);
    // Written through the descriptor it was made with: its name, in a folder
    // that others may write to, could lead elsewhere by now.
    mSocket.Get(url, mHold);
}

void UpdateDownload::DeleteDownloadedFile()
{
    if (mDownloadedFile && mDownloadedFile->Exists()) {
        try {
            mHold->RemoveOwnName();
        } catch (const IOException& error) {
            System::DebugLog(QStringLiteral("Failed to remove ") + mDownloadedFile->NativePath() + QStringLiteral(": ")
                             + error.Message);
        }
    }
    Release();
}

void UpdateDownload::Release()
{
    if (!mHold) return;
    try {
        mHold->Close();
    } catch (const IOException&) {
        // Only the lock goes with it; nothing was written through this stream.
    }
    mHold.reset();
}

void UpdateDownload::CancelDownload(const QString& reason)
{
    mSocket.Disconnect();
    DeleteDownloadedFile();
    mDownloadedFile.reset();
    mDisplay.ButtonCaption = kDownload;
    mDisplay.StatusVisible = false;
    mDisplay.StatusText = reason;
    mDisplay.ProgressMaximum = 100;
    mDisplay.ProgressValue = 0;
    mDisplay.ProgressVisible = false;
    mDisplay.WheelVisible = false;
    Changed();
    if (!reason.isEmpty()) Steps().Tell(reason);
}

void UpdateDownload::WindowClosing()
{
    CancelDownload(QString());
    mSocket.CloseTPX();
}

void UpdateDownload::OnHeaders(qint64 status)
{
    mDisplay.StatusText = QStringLiteral("Headers Received");
    Changed();
    if (status != 302) return;
    const QString location = mSocket.ResponseHeader(QStringLiteral("Location"));
    if (location.isEmpty() || ++mRedirects > kMaximumRedirects) {
        CancelDownload(QStringLiteral("Redirect Failed"));
        return;
    }
    const QString target = QUrl(mCurrentURL).resolved(QUrl(location)).toString(QUrl::FullyEncoded);
    mSocket.Disconnect();
    DeleteDownloadedFile();
    BeginDownload(target);
}

void UpdateDownload::OnProgress(qint64 received, qint64 total, const QByteArray& data)
{
    if (total > 0) {
        mDisplay.ProgressMaximum = 100;
        mDisplay.ProgressValue = qint64(std::floor(double(received + data.size()) / double(total) * 100.0));
    } else {
        mDisplay.ProgressMaximum = 0;
        mDisplay.ProgressValue = 0;
    }
    mDisplay.StatusText = QStringLiteral("Downloading...");
    Changed();
}

void UpdateDownload::OnFile(const QString& url, qint64 status, const FolderItemPtr& file)
{
    // An error page is not the installer: say so instead of "Download Complete".
    if (!IsSuccessStatus(status)) {
        CancelDownload(QStringLiteral("Error: ") + ServerStatusMessage(status));
        return;
    }
    mDisplay.WheelVisible = false;
    mDisplay.StatusText = QStringLiteral("Download Complete");
    mDisplay.ProgressValue = 100;
    mDisplay.ProgressMaximum = 100;
    if (status == 200) {
        mFinalFileName = UpdateFileNames::SafeFileName(url);
        if (mFinalFileName.isEmpty())
            mFinalFileName = UpdateFileNames::ProductFileName(Version,
                                                              mSocket.ResponseHeader(QStringLiteral("Content-Type")));
        mDownloadedFile = file;
        mDisplay.ButtonCaption = kQuitAndInstall;
    }
    Changed();
}

FolderItemPtr UpdateDownload::DestinationFolder()
{
    FolderItemPtr home = SpecialFolder::UserHome();
    const FolderItemPtr candidates[] = {FolderItemExtension::GetSubFolderItemTPX(home, QStringLiteral("Downloads")),
                                        SpecialFolder::Desktop(), SpecialFolder::Documents()};
    for (const FolderItemPtr& folder : candidates)
        if (folder && folder->Exists() && folder->Directory()) return folder;
    return home;
}

FolderItemPtr UpdateDownload::PlaceInFolder(const HeldFolderPtr& folder, const QString& name)
{
    // No name is checked first and used after: each is tried by the step that
    // takes it, which fails on a taken name, and then the next is tried. Only
    // the file held since its creation is placed, whatever its temporary name
    // holds by now: it is linked there, or copied where it cannot be.
    bool copying = false;
    for (int n = 1; n <= kMaxNames; ++n) {
        const QString numbered = UpdateFileNames::NumberedName(name, n);
        if (numbered.isEmpty() || numbered.contains(u'/')) return nullptr;
        if (!copying) {
            const int err = mHold->LinkInto(*folder, numbered);
            if (err == EEXIST) continue;
            if (err != 0 && !CopyInstead(err)) IOErrors::ThrowErrno(err);
            copying = err != 0;
        }
        if (copying && !CopyToNew(mHold, folder, numbered)) continue;
        try {
            // Through the folder it was made in, and only while it names this very file.
            mHold->RemoveOwnName();
        } catch (const IOException& error) {
            // The installer is in place; once released, this name is a left-over for the tidying.
            System::DebugLog(QStringLiteral("Failed to remove ") + mDownloadedFile->NativePath() + QStringLiteral(": ")
                             + error.Message);
        }
        return folder->Item(numbered);
    }
    return nullptr;
}

void UpdateDownload::HandOff()
{
    // The file made for the download, not whatever its name holds now: one
    // whose every name was removed is gone.
    if (!mDownloadedFile || !mHold || mHold->NameCount() == 0) {
        CancelDownload(QStringLiteral("Missing File"));
        Steps().Tell(QStringLiteral("File failed to be downloaded.") + EndOfLine() + EndOfLine()
                     + QStringLiteral("Please try again."));
        return;
    }
    const FolderItemPtr folder = DestinationFolder();
    if (mFinalFileName.isEmpty()) mFinalFileName = UpdateFileNames::ProductFileName(Version, QString());
    FolderItemPtr target;
    QString failure;
    try {
        // Held once: every name is tried in this very folder.
        if (folder) target = PlaceInFolder(HeldFolder::Open(folder->NativePath()), mFinalFileName);
        if (!target) failure = QStringLiteral("No free name could be found.");
    } catch (const IOException& error) {
        failure = error.Message;
    }
    if (!failure.isEmpty()) {
        System::DebugLog(QStringLiteral("Failed to move ") + mDownloadedFile->NativePath() + QStringLiteral(" to ")
                         + (folder ? folder->NativePath() + u'/' + mFinalFileName : QString()));
        Steps().Tell(QStringLiteral("The update could not be moved to the Downloads folder.") + EndOfLine()
                     + EndOfLine() + failure);
        return;
    }
    Release();
    mDownloadedFile.reset();
    if (mCloseWindow) mCloseWindow();
    Steps().SavePreferences();
    Steps().Reveal(target);
    Steps().Tell(
        GlobalLocalization::LocalizeTPX(QStringLiteral("The update was saved as \"^0\"."), target->NativePath())
        + EndOfLine() + EndOfLine()
        + QStringLiteral("It is shown in your file manager. Installers are not started from here on this "
                         "system; Quillmere II quits now."));
    Steps().Quit(0);
}
