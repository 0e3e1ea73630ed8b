#pragma once
// Runs the story's tables: actions in order, conditions on the game state,
// and the steps of a branch over one click's work picture.
#include "game/scenes/SceneServices.h"
#include "game/scenes/SceneTable.h"

namespace Story {

bool Holds(SceneServices& services, const std::vector<Condition>& conditions);
void Run(SceneServices& services, const Actions& actions);

// The steps of a branch for a click at (x, y): every map is drawn at its own
// size over the work picture and the pixel under the click is read again.
void RunSteps(SceneServices& services, const std::vector<Step>& steps, Picture& work, qint64 x, qint64 y);

// Whether the pixel is the key colour: equal red, green and blue, fully opaque.
bool Matches(Color pixel, KeyColour key);

} // namespace Story
