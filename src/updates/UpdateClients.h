#pragma once
// The software-update and web-notice clients, the twelve-hour re-check timer
// and the release notes.
#include "platform/runtime/Timer.h"
#include "updates/UpdateCheck.h"

#include <QString>
#include <memory>

class WebNotices;

namespace CoreWhiteLabel {

// The one web-notice client, made at start-up.
inline std::shared_ptr<WebNotices> xWebNoticeChecker;

// Sends the web-notice request; does nothing without a client, while the
// client is starting a request or without a network connection.
void CheckForWebNotices();

// Shows the release notes "versionhistory.html" from the support files in a
// window of their own; an open one comes to the front with the page it holds.
// A missing file is reported and nothing opens.
void ShowReleaseNotes();

} // namespace CoreWhiteLabel

// Fires every twelve hours once start-up has set it going: repeats the silent
// update check and the web-notice check as the preferences ask.
class TimerCheckWebGlobal : public Timer {
public:
    void Event_Action() override;
};
