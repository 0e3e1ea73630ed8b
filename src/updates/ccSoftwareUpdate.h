#pragma once
// The Software Update page: Check Now, the outcome of the last check with its
// time, and while a check runs its message and a progress bar. Every page
// registers with the update check's progress fan-out while it lives.
#include "ui/windows/ContainerTPX.h"

#include <QString>
#include <memory>

class CheckboxTPX;
class Label;
class ProgressBar;
class PushButton;
class SoftwareUpdatePageLink;

class ccSoftwareUpdate : public ContainerTPX {
public:
    explicit ccSoftwareUpdate(Window* owner);
    ~ccSoftwareUpdate() override;

    static const QString kLocal_Never, kGUI_CheckNow, kLocalDyn_LastCheckedDate, kGUI_LastCheck, kGUI_NotChecked,
        kGUI_CheckUpdatesLaunch;

    bool assigning_values = false;

    // Fills the labels from the stored outcome and time.
    void LoadSettings();
    // One state of the running check (busy), or the stored outcome (not busy).
    void UpdateFromStatus(qint64 value, qint64 maximum, bool busy, const QString& message);

    Label* lblDescription() const { return mDescription; }
    CheckboxTPX* chkSUCheckAtStartup() const { return mCheckAtStartup; }
    PushButton* btnUpdateCheck() const { return mCheckNow; }
    Label* lblSoftwareUpdateBigStatus() const { return mBigStatus; }
    ProgressBar* progUpdates() const { return mBar; }
    Label* lblSoftwareUpdateSmallStatus() const { return mSmallStatus; }

protected:
    void OnOpen() override;
    void OnResizing() override { CentreCheckNow(); }
    void OnResized() override { CentreCheckNow(); }

private:
    // Stores "CheckUpdatesAtStartup" unless the page is filling its controls.
    void chkSUCheckAtStartup_Action();
    // Resizing happens while the controls are made, before the button exists.
    void CentreCheckNow();

    std::shared_ptr<SoftwareUpdatePageLink> mLink;
    Label* mDescription = nullptr;
    CheckboxTPX* mCheckAtStartup = nullptr;
    PushButton* mCheckNow = nullptr;
    Label* mBigInfo = nullptr;
    Label* mBigStatus = nullptr;
    ProgressBar* mBar = nullptr;
    Label* mSmallStatus = nullptr;
};
