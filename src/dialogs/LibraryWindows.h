#pragma once
// The library's own windows: preferences, about box and rating prompt.
//
// The preferences window and the rating prompt are not part of this build yet
// (see the README): the rating prompt is never due, and the menu update leaves
// Edit > Preferences off.
namespace CoreBasicUI {

// Shows the rating window when its rule says so; never, in this build.
void AskToRate();

// Shows the about box: the open one again when there is one, else a new one.
void ShowAboutWindow();

} // namespace CoreBasicUI

namespace CoreWhiteLabel {

// The preferences window; not part of this build.
void ShowPreferencesWindow();

constexpr bool kPreferencesWindowBuilt = false;

} // namespace CoreWhiteLabel
