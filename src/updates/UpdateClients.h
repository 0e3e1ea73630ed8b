#pragma once
// The software-update and web-notice clients, the twelve-hour re-check timer
// and the release notes.
//
// The web-notice client is not part of this build (see the README): it is
// never created, so its check finds no client and does nothing.
#include "platform/runtime/Timer.h"
#include "updates/UpdateCheck.h"

#include <QString>
#include <memory>

class WebNotices;

namespace CoreWhiteLabel {

// The one web-notice client; empty in this build.
inline std::shared_ptr<WebNotices> xWebNoticeChecker;

// Sends the web-notice request; does nothing without a client.
void CheckForWebNotices();

// Shows the release notes "versionhistory.html" from the support files. This
// build has no window of its own for them: they open in the user's browser.
// A missing file is reported and nothing opens.
void ShowReleaseNotes();

} // namespace CoreWhiteLabel

// Fires every twelve hours once start-up has set it going: repeats the silent
// update check and the web-notice check as the preferences ask.
class TimerCheckWebGlobal : public Timer {
public:
    void Event_Action() override;
};
