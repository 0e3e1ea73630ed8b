#pragma once
// The library's own windows: preferences, about box and rating prompt.
namespace CoreBasicUI {

// Shows the rating window when its rule says so; never, in this build.
void AskToRate();

// Shows the about box: the open one again when there is one, else a new one.
void ShowAboutWindow();

} // namespace CoreBasicUI

namespace CoreWhiteLabel {

// Shows the open preferences window again, or builds one on the pane that
// was shown when the last one closed.
void ShowPreferencesWindow();

// Sets the check-at-start-up box of the open preferences window's Software
// Update page, whose own handler then stores it; nothing without such a window.
void SoftwareUpdateRefreshAutoCheckGUI(bool value);

} // namespace CoreWhiteLabel
