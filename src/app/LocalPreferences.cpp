/*
 * Supplies the game's preference hooks; only the defaults hook registers anything.
 */
#include "app/LocalPreferences.h"

#include "storage/CorePreferences.h"

namespace LocalPreferences {

void SetupLocalDefaults() { CorePreferences::SetPrefsDefaultValue(QStringLiteral("SpeechEnabled"), true); }

void LoadLocalPreferences() {}

void SaveLocalPreferences() {}

} // namespace LocalPreferences
