#pragma once
// The window of one notice from the maker: a red headline, the notice's page
// in a thin grey frame, and Ignore, Remind Later and Done. Every close records
// the notice as acknowledged; Ignore first records it as ignored.
#include "ui/controls/htmlview/HTMLViewerTPX.h"
#include "ui/windows/WindowTPX.h"

class Canvas;
class Label;
class PushButton;

class wndWebNotice : public WindowTPX {
public:
    // The notice shown, as the reply numbers it.
    qint64 ThisUUID = 0;
    // Raised while the window is filled from outside.
    bool assigning_values = false;

    void Layout() override;
    void CreateControls() override;

    PushButton* btnDone() const { return mDone; }
    PushButton* btnRemindMeLater() const { return mRemindLater; }
    PushButton* btnIgnore() const { return mIgnore; }
    Label* lblBigInfo() const { return mHeadline; }
    Canvas* Rectangle1() const { return mFrame; }
    HTMLViewerTPX* htmlMessage() const { return mMessage; }

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    PushButton* mDone = nullptr;
    PushButton* mRemindLater = nullptr;
    PushButton* mIgnore = nullptr;
    Label* mHeadline = nullptr;
    Canvas* mFrame = nullptr;
    HTMLViewerTPX* mMessage = nullptr;
};

// Adds the id to the notice-id list kept under the key, unless it is there
// already (then nothing is written).
void AddNoticeId(const QString& key, qint64 id);
