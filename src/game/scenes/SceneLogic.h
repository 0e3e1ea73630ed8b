#pragma once
// The story: what a click into the scene, a click on an inventory slot, a
// turn and the two fight timers do. The game window hands each of these here;
// the story works on the window's game state and calls its drawing, speech
// and sound operations.
#include <QtGlobal>

class wndMain;

namespace SceneLogic {

// A click into the scene at (x, y) in the scene canvas. Answers True: the
// click is always handled.
bool SceneClick(wndMain& window, qint64 x, qint64 y);

// A click on the inventory slot (0 to 5) at (x, y) in its canvas. Answers
// whether the story acted on it.
bool ItemClick(wndMain& window, qint64 slot, qint64 x, qint64 y);

// Turning the view one step to the left or right (the turn arrows and the
// arrow keys).
void TurnLeft(wndMain& window);
void TurnRight(wndMain& window);

// The alien's counter-attack, five seconds after it was provoked: the music
// stops, sound 4, the death scene with no health left, and the closing line
// two seconds later.
void AlienFightback(wndMain& window);

// The closing line after the alien's counter-attack.
void DeathLine(wndMain& window);

} // namespace SceneLogic
