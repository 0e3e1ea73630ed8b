/*
 * Runs one click into the scene over a work picture that exists only for that click, then checks
 * for death. Click passes the picture to the current scene's branch, and DeathCheck runs
 * afterwards so it sees the health those steps left.
 */
#include "game/scenes/SceneClick.h"

#include "game/scenes/DispatchChain.h"
#include "game/scenes/SceneInterpreter.h"

namespace Story {

QString DeathLine() { return QStringLiteral("Your health was so poor that you died."); }

void DeathCheck(SceneServices& services)
{
    GameState& state = services.State();
    // Scene 0 counts as already dead, so a death that the click's own actions staged does not draw
    // a second line. Health of 0 or below, for example -5 after losing 10 from 5, triggers the
    // death and is reset to 0.
    if (state.SceneID == 0 || state.saveHealth > 0) return;
    services.PlaySound(4);
    state.SceneID = 0;
    state.saveHealth = 0;
    services.RedrawGame();
    services.DrawSpeech(DeathLine(), 0);
}

bool Click(SceneServices& services, qint64 canvasWidth, qint64 canvasHeight, qint64 x, qint64 y)
{
    // The work picture lives for this click only; without one nothing runs.
    if (canvasWidth <= 0 || canvasHeight <= 0) return true;
    WorkPicture work(canvasWidth, canvasHeight, x, y);
    if (const Branch* branch = FindBranch(services.State().SceneID)) RunSteps(services, branch->steps, work);
    DeathCheck(services);
    return true;
}

} // namespace Story
