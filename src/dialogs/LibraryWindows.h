#pragma once
// The library's own windows: preferences, about box and rating prompt.
namespace CoreBasicUI {

// Shows the rating prompt when neither answer that ends it is stored and more
// than 14 days have passed since it was last shown (or, before that, since
// the first start); notes the moment it shows it.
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
