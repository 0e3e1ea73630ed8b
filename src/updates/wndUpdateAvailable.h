#pragma once
// The window that offers a newer version: the product and installed version,
// the posted version and its requirements, the installed system, and the
// Download button with its progress text (the download itself: UpdateDownload),
// the release notes in a frame, and the boxes for periodic checks and for no
// reminder about this version, set apart from the lines above by a rule.
#include "ui/windows/WindowTPX.h"
#include "updates/UpdateDownload.h"

class CheckboxTPX;
class HTMLViewerTPX;
class Label;
class ProgressBar;
class ProgressWheel;
class PushButton;
class Separator;

class wndUpdateAvailable : public WindowTPX {
public:
    wndUpdateAvailable();

    QString DownloadURL() const { return mDownload.DownloadURL; }
    void SetDownloadURL(const QString& url) { mDownload.DownloadURL = url; }
    // The posted version as the feed gives it.
    QString foundVersion;
    bool assigning_values = false;

    void Layout() override;
    void CreateControls() override;

    Label* lblMessage() const { return mMessage; }
    Label* lblDetails() const { return mDetails; }
    Label* lblThixVersionName() const { return mInstalledVersion; }
    Label* lblCurrentVersion() const { return mCurrentVersion; }
    CheckboxTPX* chkUpdates() const { return mPeriodic; }
    CheckboxTPX* chkDoNotRemind() const { return mDoNotRemind; }
    PushButton* btnDownload() const { return mDownloadButton; }
    HTMLViewerTPX* htmlReleaseNotes() const { return mReleaseNotes; }
    Label* lblDownloadProgress() const { return mProgress; }
    ProgressBar* progDownload() const { return mBar; }
    Label* lblRequirements() const { return mRequirements; }
    Label* lblInstalledOSVersion() const { return mInstalledOS; }
    ProgressWheel* progWheel() const { return mWheel; }
    Separator* Separator1() const { return mSeparator; }
    UpdateDownload& Download() { return mDownload; }

protected:
    void OnOpen() override;
    void OnClose() override;
    void OnPaint(Graphics& g) override;

private:
    void ShowDownloadState();

    UpdateDownload mDownload;
    Label* mMessage = nullptr;
    Label* mDetails = nullptr;
    Label* mInstalledVersion = nullptr;
    Label* mCurrentVersion = nullptr;
    CheckboxTPX* mPeriodic = nullptr;
    CheckboxTPX* mDoNotRemind = nullptr;
    PushButton* mDownloadButton = nullptr;
    HTMLViewerTPX* mReleaseNotes = nullptr;
    Label* mProgress = nullptr;
    ProgressBar* mBar = nullptr;
    Label* mRequirements = nullptr;
    Label* mInstalledOS = nullptr;
    ProgressWheel* mWheel = nullptr;
    Separator* mSeparator = nullptr;
};
