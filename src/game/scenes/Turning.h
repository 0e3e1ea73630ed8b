#pragma once
// Turning the view one step within a place: the view digit of the scene steps
// round, except in the scenes where turning is refused; there it moves to a
// fixed scene, says a line or only redraws.
#include "game/scenes/SceneServices.h"

namespace Story {

enum class TurnSide { Right, Left };

// The scene a plain step reaches: views 1 -> 2 -> 3 -> 4 -> 1 to the right,
// the other way round to the left, for positive and negative ids alike.
qint64 SteppedView(qint64 sceneId, TurnSide side);

// The 49 scenes where turning does not step the view.
const std::vector<qint64>& TurnRefusals();

// What a turn does in a refused scene: the first override that holds the
// scene, or the plain redraw.
const Actions& RefusedTurn(qint64 sceneId, TurnSide side);

void Turn(SceneServices& services, TurnSide side);

} // namespace Story
