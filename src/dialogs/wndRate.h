#pragma once
// The rating prompt: how long the player has been playing, and three answers.
// "Rate" opens the review page and never asks again, "Not Now" (or Escape, or
// closing the window) asks again 14 days after this showing, "Don't Ask
// Again" never asks again. CoreBasicUI::AskToRate decides when it shows.
#include "platform/values/DateTime.h"
#include "ui/windows/WindowTPX.h"

class ApplicationIconCanvas;
class Label;
class PushButton;

class wndRate : public WindowTPX {
public:
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();

    ApplicationIconCanvas* cvsAppIcon() const { return mIcon; }
    Label* lblBigInfo() const { return mBigInfo; }
    Label* lblSmallInfo() const { return mSmallInfo; }
    PushButton* btnRate() const { return mRate; }
    PushButton* btnNotNow() const { return mNotNow; }
    PushButton* btnDontAskAgain() const { return mDontAskAgain; }

    void btnRate_Action();
    void btnNotNow_Action();
    void btnDontAskAgain_Action();

    void AddMenuHandlers() override;

protected:
    // Fills in the product name and the days since the first start.
    void OnOpen() override;

private:
    ApplicationIconCanvas* mIcon = nullptr;
    Label* mBigInfo = nullptr;
    Label* mSmallInfo = nullptr;
    PushButton* mRate = nullptr;
    PushButton* mNotNow = nullptr;
    PushButton* mDontAskAgain = nullptr;
};

namespace CoreBasicUI {
// Whole days from the first start to now, both read as wall-clock time, so a
// change of daylight-saving time between them does not move the count.
qint64 DaysSince(const DateTime& firstStart, const DateTime& now);
} // namespace CoreBasicUI
