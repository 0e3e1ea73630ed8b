#pragma once
// The download of a new version's installer and its hand-off, the state
// machine behind the new-version window's Download button. The button's
// caption names the state: "Download" (idle), "Stop" (downloading) and
// "Quit && Install" (the installer is complete).
//
// The installer goes into a temporary file created for it alone, which is
// deleted when the download stops or fails; a reply that is no success (an
// error page) is a failure, never "Download Complete". The file is held open
// and locked from its creation to the hand-off, so that the tidying of the
// temporary folder (every save) never takes it for a left-over, however long
// it waits; once the program is gone, the lock is too, and it is one. Addresses
// the server names must be secure; at most five redirects are followed, each
// resolved against the address that answered it. The file is written
// through that held descriptor alone, never opened again by its name. The
// hand-off puts that very file into the Downloads folder under a free name
// taken from the address (a safe base name only, else the product and
// version), never replacing a file that is there or appears meanwhile,
// shows it in the file manager, says so and quits: an installer is never
// started from here. Whatever another process put at the temporary name
// meanwhile is neither moved nor removed.
#include "core/HTTPSocketTPX.h"
#include "platform/files/BinaryStream.h"

#include <QString>
#include <functional>

// What the window shows of the download.
struct DownloadDisplay {
    QString ButtonCaption = QStringLiteral("Download");
    bool ProgressVisible = false;
    qint64 ProgressValue = 0;
    qint64 ProgressMaximum = 0; // 0: no amount known, the bar runs without one
    bool StatusVisible = false;
    QString StatusText = QStringLiteral("Idle.");
    bool WheelVisible = false;
};

// The steps of the hand-off that leave the program; a test records them.
class UpdateHandOffSteps {
public:
    virtual ~UpdateHandOffSteps() = default;
    virtual void SavePreferences();
    virtual void Reveal(const FolderItemPtr& file);
    virtual void Tell(const QString& message);
    virtual void Quit(int exitCode);
    virtual void ShowWebSite(const QString& url);
};
// Installs the steps (not owned); nullptr restores the real ones. Answers the previous ones.
UpdateHandOffSteps* SetUpdateHandOffSteps(UpdateHandOffSteps* steps);

class UpdateDownload {
public:
    // changed: the display changed; closeWindow: the window is to close.
    UpdateDownload(std::function<void()> changed, std::function<void()> closeWindow);

    static constexpr int kMaximumRedirects = 5;
    static const QString kDownload, kStop, kQuitAndInstall;

    QString DownloadURL;
    // The posted version, for the file's name when the address gives none.
    QString Version;
    const DownloadDisplay& Display() const { return mDisplay; }
    FolderItemPtr DownloadedFile() const { return mDownloadedFile; }
    QString FinalFileName() const { return mFinalFileName; }
    HTTPSocketTPX& Socket() { return mSocket; }

    // The button's press, by its caption.
    void Press();
    void BeginDownload(const QString& url);
    // Drops the transfer, deletes its file and returns to idle; a reason is
    // shown in a message box.
    void CancelDownload(const QString& reason);
    // The window closes: stop silently, and no event reaches the window again.
    void WindowClosing();

    // Where the installer goes: Downloads in the home folder, else the desktop,
    // the documents folder, the home folder.
    static FolderItemPtr DestinationFolder();

private:
    void HandOff();
    // Links the held download into folder under the first free one of name's
    // numbered names, or copies it into a new file there where it cannot be
    // linked, then removes its temporary name while that still names it;
    // nullptr when no name is free. IOException when the link or copy fails.
    FolderItemPtr PlaceInFolder(const HeldFolderPtr& folder, const QString& name);
    // Drops the hold on the download's file; the file itself stays.
    void Release();
    void OnHeaders(qint64 status);
    void OnProgress(qint64 received, qint64 total, const QByteArray& data);
    void OnFile(const QString& url, qint64 status, const FolderItemPtr& file);
    void DeleteDownloadedFile();
    void Changed()
    {
        if (mChanged) mChanged();
    }

    std::function<void()> mChanged;
    std::function<void()> mCloseWindow;
    DownloadDisplay mDisplay;
    HTTPSocketTPX mSocket;
    FolderItemPtr mDownloadedFile;
    // Open and locked (flock) while the file is the program's to hand off.
    BinaryStreamPtr mHold;
    QString mFinalFileName;
    QString mCurrentURL;
    int mRedirects = 0;
};
