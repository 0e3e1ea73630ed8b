#pragma once
// A click into the scene: the branch of the current scene runs over a work
// picture of the canvas's size, and then a player left without health dies.
#include "game/scenes/SceneServices.h"

namespace Story {

// The click at (x, y) on a canvas of the given size. Always answers True:
// the canvas claims every click.
bool Click(SceneServices& services, qint64 canvasWidth, qint64 canvasHeight, qint64 x, qint64 y);

// The death of a living player without health: sound 4, the death scene and
// the death line, which replaces any line of the click.
void DeathCheck(SceneServices& services);

QString DeathLine();

} // namespace Story
