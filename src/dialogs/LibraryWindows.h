#pragma once
// The library's own windows: preferences, about box and rating prompt.
//
// None of the three windows is part of this build yet (see the README): the
// rating prompt is never due, the about box is a plain message with the
// version, and the menu update leaves Edit > Preferences off.
namespace CoreBasicUI {

// Shows the rating window when its rule says so; never, in this build.
void AskToRate();

// The about box; in this build the version in the platform's plain message box.
void ShowAboutWindow();

} // namespace CoreBasicUI

namespace CoreWhiteLabel {

// The preferences window; not part of this build.
void ShowPreferencesWindow();

constexpr bool kPreferencesWindowBuilt = false;

} // namespace CoreWhiteLabel
