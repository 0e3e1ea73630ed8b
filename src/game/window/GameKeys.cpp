/*
 * Turns one key press into a change of the game state and an Outcome telling the window what to do
 * next. Apply tries the cheat table first, then the two arrow codes, then "+" and "-", and returns
 * at the first match. Cheats and the speed keys fill Line, while the arrows only set TurnTo.
 */
#include "game/window/GameKeys.h"

#include "platform/values/NumberFormat.h"

#include <algorithm>

namespace {

struct Cheat {
    const char* key;
    // -2 means all inventory; any other value is the saveItem index that the item is written to.
    int slot; // -1: the vortex code
    const char* item;
    const char* line;
};

const Cheat kCheats[] = {
    {"c", -1, "bbggyybbgg", "Cheat: Vortex shutdown code inputted."},
    {"v", -2, nullptr, "Cheat: All inventory given."},
    {"1", 0, "Hammer", "Cheat: Hammer added to inventory."},
    {"2", 1, "City Map", "Cheat: City Map added to inventory."},
    {"3", 2, "Filled Mug", "Cheat: Filled Mug added to inventory."},
    {"4", 3, "Loaded Gun", "Cheat: Loaded Gun added to inventory."},
    {"5", 4, "Melchite", "Cheat: Melchite added to inventory."},
    {"6", 5, "Key Card", "Cheat: Key Card added to inventory."},
    {"7", 1, "Alien Device", "Cheat: Alien Device added to inventory."},
};

} // namespace

QString GameKeys::SpeedLine(qint64 textSpeed)
{
    // TextSpeed counts milliseconds, so dividing by 1000 shows 3000 as 3 seconds.
    return QStringLiteral("Text Speed at ") + Str(static_cast<double>(textSpeed) / 1000.0)
           + QStringLiteral(" seconds per entry.");
}

GameKeys::Outcome GameKeys::Apply(GameState& state, const QString& key)
{
    Outcome outcome;
    if (key.isEmpty()) return outcome; // a modifier key alone

    for (const Cheat& cheat : kCheats) {
        // The match ignores case, so "C" and "c" both enter the vortex code.
        if (key.compare(QLatin1String(cheat.key), Qt::CaseInsensitive) != 0) continue;
        if (cheat.slot == -1) {
            state.VortexShutdownCode = QString::fromLatin1(cheat.item);
        } else if (cheat.slot == -2) {
            const char* all[] = {"Hammer", "City Map", "Filled Mug", "Loaded Gun", "Melchite", "Key Card"};
            // Only slots 0 to 5 are written; any later slots keep what they held.
            for (int i = 0; i < 6; ++i) state.saveItem[size_t(i)] = QString::fromLatin1(all[i]);
            // The vortex code changes no picture, so only the inventory cheats ask for a redraw.
            outcome.Redraw = true;
        } else {
            state.saveItem[size_t(cheat.slot)] = QString::fromLatin1(cheat.item);
            outcome.Redraw = true;
        }
        outcome.Line = QString::fromLatin1(cheat.line);
        return outcome;
    }

    // The framework's codes of the left and right arrow keys.
    if (key.at(0).unicode() == 28) {
        outcome.TurnTo = Turn::Left;
        return outcome;
    }
    if (key.at(0).unicode() == 29) {
        outcome.TurnTo = Turn::Right;
        return outcome;
    }

    if (key == QLatin1String("+")) {
        // Each press adds one second, up to 50 seconds: 49500 becomes 50000, and 50000 stays.
        state.TextSpeed = static_cast<qint64>(std::min(static_cast<double>(state.TextSpeed) + 1000.0, 50000.0));
        outcome.Line = SpeedLine(state.TextSpeed);
    } else if (key == QLatin1String("-")) {
        // One second is the shortest the keys go; a shorter speed from a saved
        // game still goes down to none.
        if (state.TextSpeed != 1000)
            state.TextSpeed = static_cast<qint64>(std::max(static_cast<double>(state.TextSpeed) - 1000.0, 0.0));
        // The line is shown even when the speed stayed as it was, as it does at 1000.
        outcome.Line = SpeedLine(state.TextSpeed);
    }
    return outcome;
}
