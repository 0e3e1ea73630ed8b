/*
 * Connects the game window to the story logic. Each entry point builds a short-lived
 * WindowServices around the window and makes one story call, so the story reads the window's state
 * and drives its drawing, sound and fight timers through SceneServices. No services object
 * outlives the call that created it.
 */
#include "game/window/SceneLogic.h"

#include "dialogs/LibraryWindows.h"
#include "game/scenes/ItemUse.h"
#include "game/scenes/SceneClick.h"
#include "game/scenes/Turning.h"
#include "game/window/CoreEngine.h"
#include "game/window/wndMain.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Timer.h"

namespace {

// The game window as the story sees it.
class WindowServices final : public Story::SceneServices {
public:
    // Holds only a reference, so the window must outlive this object; each entry point keeps it on
    // the stack.
    explicit WindowServices(wndMain& window) : mWindow(window) {}

    // The window itself is the game state, so story changes land directly in it.
    GameState& State() override { return mWindow; }
    PicturePtr GetPicture(qint64 id, qint64 scale) override { return mWindow.GetPicture(id, scale); }
    void DrawSpeech(const QString& text, qint64 speakerKind) override { mWindow.DrawSpeech(text, speakerKind); }
    void RedrawGame() override { mWindow.RedrawGame(); }
    void RedrawToolbar() override { mWindow.RedrawToolbar(); }
    void RedrawHealth() override { mWindow.RedrawHealth(); }
    void PlaySound(qint64 n) override { CoreEngine::GetPlaySound(n); }
    void LoadMusic(const QString& track) override { CoreEngine::LoadMusic(track); }
    void StopMusic() override { CoreEngine::StopMusic(); }
    // Starting the timer once is done by putting it into single-shot mode; stopping it turns it
    // off.
    void StartOnce(Story::FightTimer timer) override { TimerOf(timer)->SetRunMode(Timer::ModeSingle); }
    void Stop(Story::FightTimer timer) override { TimerOf(timer)->SetRunMode(Timer::ModeOff); }
    void ShowAboutWindow() override { CoreBasicUI::ShowAboutWindow(); }
    void DebugLog(const QString& text) override { System::DebugLog(text); }

private:
    Timer* TimerOf(Story::FightTimer timer) const
    {
        // Any timer other than AlienFightback maps to the death timer.
        return timer == Story::FightTimer::AlienFightback ? mWindow.tmrAlienFightback() : mWindow.tmrDeath();
    }
    wndMain& mWindow;
};

} // namespace

bool SceneLogic::SceneClick(wndMain& window, qint64 x, qint64 y)
{
    WindowServices services(window);
    Canvas* canvas = window.cvsGame();
    // The story gets the canvas size along with the click point, to place the point within the
    // scene.
    return Story::Click(services, canvas->Width(), canvas->Height(), x, y);
}

// The click position is ignored; only the slot matters, and the answer is always false.
bool SceneLogic::ItemClick(wndMain& window, qint64 slot, qint64, qint64)
{
    WindowServices services(window);
    Story::UseItem(services, slot);
    return false;
}

void SceneLogic::TurnLeft(wndMain& window)
{
    WindowServices services(window);
    Story::Turn(services, Story::TurnSide::Left);
}

void SceneLogic::TurnRight(wndMain& window)
{
    WindowServices services(window);
    Story::Turn(services, Story::TurnSide::Right);
}

void SceneLogic::AlienFightback(wndMain& window)
{
    WindowServices services(window);
    Story::AlienFightback(services);
}

void SceneLogic::DeathLine(wndMain& window)
{
    WindowServices services(window);
    Story::DeathLine(services);
}
