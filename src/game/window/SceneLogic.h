#pragma once
// The game window's side of the story: a click into the scene, a press on an
// inventory slot, a turn and the two fight timers go from the window to the
// story, which works on the window's game state and calls its drawing, speech
// and sound operations, its fight timers and the about box (SceneServices).
#include <QtGlobal>

class wndMain;

namespace SceneLogic {

// A click into the scene at (x, y) in the scene canvas. Answers True: the
// click is always handled.
bool SceneClick(wndMain& window, qint64 x, qint64 y);

// A press on the inventory slot (0 to 5): the slot's item is used in the
// current scene. Its answer means nothing to the game.
bool ItemClick(wndMain& window, qint64 slot, qint64 x, qint64 y);

// Turning the view one step to the left or right (the turn arrows and the
// arrow keys).
void TurnLeft(wndMain& window);
void TurnRight(wndMain& window);

// The second guard's strike when the player was too slow: the music stops,
// sound 4, the death scene with no health left, and the closing line two
// seconds later.
void AlienFightback(wndMain& window);

// The closing line after the second guard's strike.
void DeathLine(wndMain& window);

} // namespace SceneLogic
