#pragma once
// Runs the story's tables: actions in order, conditions on the game state,
// and the steps of a branch over one click's work picture.
#include "game/scenes/SceneServices.h"
#include "game/scenes/SceneTable.h"
#include "game/scenes/WorkPicture.h"

namespace Story {

bool Holds(SceneServices& services, const std::vector<Condition>& conditions);
void Run(SceneServices& services, const Actions& actions);

// The steps of a branch for one click: every map is drawn over the click's
// work picture and the pixel under the click is read again.
void RunSteps(SceneServices& services, const std::vector<Step>& steps, WorkPicture& work);

// Whether the pixel is the key colour: equal red, green and blue, fully opaque.
bool Matches(Color pixel, KeyColour key);

} // namespace Story
