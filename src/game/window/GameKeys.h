#pragma once
// What a key press does in the game window: the cheat keys fill the inventory
// or enter the vortex code, the left and right arrows turn, "+" and "-" change
// how long a narration line stays. A key matches at most one of these.
#include "game/scenes/GameState.h"

#include <QString>

namespace GameKeys {

enum class Turn { None, Left, Right };

struct Outcome {
    // The scene must be composed again (a cheat that changed the inventory).
    bool Redraw = false;
    Turn TurnTo = Turn::None;
    // The line to show with the program's own speaker kind; empty for none.
    QString Line;
};

// Applies the key to the state and answers what the window must do next.
Outcome Apply(GameState& state, const QString& key);

// "Text Speed at " + the speed in seconds + " seconds per entry."
QString SpeedLine(qint64 textSpeed);

} // namespace GameKeys
