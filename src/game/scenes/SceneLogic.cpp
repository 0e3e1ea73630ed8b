/*
 * Entry points called on the game window itself, working on its fields, the engine's sound and
 * music, and its two timers. AlienFightback stages the counter-attack death and arms the death
 * timer. DeathLine draws the closing line.
 */
#include "game/scenes/SceneLogic.h"

#include "game/window/CoreEngine.h"
#include "game/window/wndMain.h"
#include "platform/runtime/Timer.h"

bool SceneLogic::SceneClick(wndMain&, qint64, qint64) { return true; }

bool SceneLogic::ItemClick(wndMain&, qint64, qint64, qint64) { return false; }

void SceneLogic::TurnLeft(wndMain&) {}

void SceneLogic::TurnRight(wndMain&) {}

void SceneLogic::AlienFightback(wndMain& window)
{
    CoreEngine::StopMusic();
    CoreEngine::GetPlaySound(4);
    window.SceneID = 0;
    window.saveHealth = 0;
    window.RedrawGame();
    // The death timer is set to a single run and the fight-back timer is turned off, so the
    // counter-attack does not fire again.
    window.tmrDeath()->SetRunMode(Timer::ModeSingle);
    window.tmrAlienFightback()->SetRunMode(Timer::ModeOff);
}

void SceneLogic::DeathLine(wndMain& window)
{
    window.DrawSpeech(QString::fromUtf8("You were too slow \u2014 the second alien swung around and finished you off."), 0);
}
