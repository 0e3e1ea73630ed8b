#pragma once
// The software-update and web-notice clients, the twelve-hour re-check timer
// and the release notes.
//
// The two network clients are not part of this build (see the README): they
// are never created, so the checks find no client and do nothing, and the menu
// update leaves Help > Check for Updates off.
#include "platform/runtime/Timer.h"

#include <QString>
#include <memory>

class WebNotices;
class LegacyUpdateEngine;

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

namespace CoreBasicUI {

// The one update-check client; empty in this build.
inline std::shared_ptr<LegacyUpdateEngine> xUpdateChecker;

// Starts an update check. Without the update client (this build) a silent
// check does nothing.
void ShowCheckForUpdates(const QString& text, bool silent);

constexpr bool kUpdateCheckBuilt = false;

} // namespace CoreBasicUI

// Fires every twelve hours once start-up has set it going: repeats the silent
// update check and the web-notice check as the preferences ask.
class TimerCheckWebGlobal : public Timer {
public:
    void Event_Action() override;
};
