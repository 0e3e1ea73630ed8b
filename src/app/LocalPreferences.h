#pragma once
// The game's own hooks into the preference store, called while it loads and saves.
namespace LocalPreferences {

// Called by CorePreferences::Load once the library's defaults are in the table
// and before the store counts as loaded: registers the game's defaults.
// "SpeechEnabled" defaults to True; as a default rather than a stored value, a
// player's choice of False survives the next start.
void SetupLocalDefaults();

// Called by CorePreferences::Load right after the store counts as loaded. The
// game reads its preferences where it uses them, so there is nothing to do.
void LoadLocalPreferences();

// Called by CorePreferences::Save after "LastVersion" is written. Every
// preference of the game is stored when it changes, so there is nothing to do.
void SaveLocalPreferences();

} // namespace LocalPreferences
