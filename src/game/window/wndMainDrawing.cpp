// The game window's composed pictures: the scene, the toolbar, the health bar
// and the speech strip, and the canvases' Paint handlers that copy them.
#include "game/window/wndMain.h"

#include "game/scenes/DispatchChain.h"
#include "game/scenes/StoryScenes.h"
#include "game/window/GameDrawing.h"
#include "game/window/GameMessages.h"
#include "game/window/ScenePictures.h"
#include "platform/graphics/Graphics.h"
#include "platform/gui/NextFrame.h"
#include "platform/media/Speech.h"
#include "platform/runtime/Timer.h"
#include "storage/CorePreferences.h"
#include "ui/graphics/ExtensionGraphics.h"

#include <algorithm>

namespace {

// The toolbar's background among the numbered pictures.
constexpr qint64 kToolbarPicture = 5;

// A finished picture as a pair: at s = 1 its 1x half, at s = 2 its 2x half;
// the pair makes the other half by scaling.
PictureTPXPtr AsPair(const PicturePtr& picture, qint64 s)
{
    return s == 1 ? std::make_shared<PictureTPX>(picture, nullptr) : std::make_shared<PictureTPX>(nullptr, picture);
}

// The last frame of a pair, taken to draw the next one over it: when the
// pair's half at the scale s is a picture for the screen of that size and
// nothing else holds the pair or the picture; else nil. The pair is let go
// either way once its frame fits: the caller puts the next one in its place.
// Large pictures live in pages of their own, so a new frame for every redraw
// would map and fault in fresh pages each time: 3.6 MB for a view at scale 2.
PicturePtr FrameToDrawOver(PictureTPXPtr& pair, qint64 s, qint64 width, qint64 height)
{
    if (!pair || pair.use_count() != 1) return nullptr;
    PicturePtr frame = (s == 1 ? pair->Pic : pair->Pic2x).IfMade();
    if (!frame || !frame->IsForScreen() || frame->Width() != width || frame->Height() != height) return nullptr;
    // With the pair goes the way to its other half, which held the frame too.
    pair.reset();
    if (frame.use_count() != 1) return nullptr;
    frame->StartOverForScreen();
    return frame;
}

// The pictures the view of the state is drawn from at the drawing scale s.
std::vector<ScenePictures::Wanted> DrawnFrom(const GameState& state, qint64 s)
{
    std::vector<ScenePictures::Wanted> pictures{{state.SceneID, s}};
    for (qint64 overlay : ScenePictures::Overlays(state)) pictures.push_back({overlay, s});
    pictures.push_back({kToolbarPicture, s});
    return pictures;
}

// What the game is likely to want next at the view of the state, most likely
// first: the hot-spot maps a click reads, then each view a click or a turn
// leads to, with the overlays it shows.
std::vector<ScenePictures::Wanted> WantedNext(const GameState& state, qint64 s)
{
    std::vector<ScenePictures::Wanted> wanted;
    if (const Story::Branch* branch = Story::FindBranch(state.SceneID))
        for (qint64 map : Story::MapsOf(branch->steps)) wanted.push_back({map, 1, ScenePictures::Use::Read});
    for (qint64 scene : Story::NextScenes(state.SceneID)) {
        GameState next = state;
        next.SceneID = scene;
        ScenePictures::ApplySubstitutions(next);
        wanted.push_back({next.SceneID, s});
        for (qint64 overlay : ScenePictures::Overlays(next)) wanted.push_back({overlay, s});
    }
    return wanted;
}

void PaintPair(Graphics& g, const PictureTPXPtr& pair, double scaleFactor)
{
    if (!pair) return;
    ExtensionGraphics::DrawPictureTPX(g, pair, 0, 0, GameDrawing::PaintScale(scaleFactor));
}

} // namespace

PicturePtr wndMain::GetPicture(qint64 number, qint64 scale)
{
    return FindPicture(number, scale, ScenePictures::Use::Read);
}

PicturePtr wndMain::FindPicture(qint64 number, qint64 scale, ScenePictures::Use use)
{
    if (PicturePtr picture = ScenePictures::Find(number, scale, use)) return picture;
    ShowGameMessage(ScenePictures::MissingMessage(number));
    Canvas* scene = cvsGame();
    return std::make_shared<Picture>(static_cast<int>(std::clamp<qint64>(scale, 1, 2) * scene->Width()),
                                     static_cast<int>(std::clamp<qint64>(scale, 1, 2) * scene->Height()));
}

void wndMain::PrefetchFirstView()
{
    GameState fresh;
    fresh.ResetForNewGame();
    const qint64 s = GameDrawing::DrawingScale(MainScreenScaleFactor());
    ScenePictures::Prefetch({}, {{fresh.SceneID, s}, {kToolbarPicture, s}});
}

void wndMain::RedrawGame()
{
    const qint64 s = GameDrawing::DrawingScale(ScaleFactor());
    Canvas* scene = cvsGame();
    // Shown, never read back: the screen's own pixel format.
    const int width = static_cast<int>(s * scene->Width()), height = static_cast<int>(s * scene->Height());
    PicturePtr composed = FrameToDrawOver(CurrentPicture, s, width, height);
    if (!composed) composed = Picture::ForScreen(width, height);
    Graphics& g = composed->Graphics();
    OozeClick = 0;
    ScenePictures::ApplySubstitutions(*this);
    g.DrawPicture(FindPicture(SceneID, s, ScenePictures::Use::Show), 0, 0);
    CompassDir = ScenePictures::CompassDirection(SceneID, CompassDir);
    for (qint64 overlay : ScenePictures::Overlays(*this))
        g.DrawPicture(FindPicture(overlay, s, ScenePictures::Use::Show), 0, 0);
    CurrentPicture = AsPair(composed, s);
    cvsGame()->Refresh(true);
    RedrawHealth();
    RedrawToolbar();
    // What a click here reads and the views a click or a turn can show next
    // decode on workers while the player looks, so the frame after the click
    // only draws them. They start once this frame is on screen: decoding
    // beside its drawing would slow the frame the player waits for, and the
    // title's first frame most of all. Asked once a view: every redraw asking
    // again would keep the workers decoding what the cache has no room for.
    if (AheadFor != std::pair{SceneID, s}) {
        AheadFor = {SceneID, s};
        CallAfterNextFrame(
            [kept = DrawnFrom(*this, s), next = WantedNext(*this, s)] { ScenePictures::Prefetch(kept, next); });
    }
}

void wndMain::cvsGame_Paint(Canvas*, Graphics& g) { PaintPair(g, CurrentPicture, ScaleFactor()); }

bool wndMain::cvsGame_CoversItself() const
{
    if (!CurrentPicture) return false;
    // The half and the size PaintPair draws it at.
    const qint64 scale = GameDrawing::PaintScale(ScaleFactor());
    const PicturePtr& picture = scale > 1 ? CurrentPicture->Pic2x.get() : CurrentPicture->Pic.get();
    const Canvas* scene = cvsGame();
    // A missing view leaves a transparent picture; a wider scale draws it smaller than the canvas.
    return picture && picture->IsOpaque() && picture->Width() >= scale * scene->Width()
           && picture->Height() >= scale * scene->Height();
}

void wndMain::cvsGameBackdrop_Paint(Canvas*, Graphics& g)
{
    // Black with the transparency byte &h22: nearly opaque.
    g.SetDrawingColor(Color(0x22000000));
    g.FillRect(0, 0, g.Width(), g.Height());
    g.SetDrawingColor(RGB(0, 255, 0));
    g.DrawRect(0, 0, g.Width(), g.Height());
}

void wndMain::RedrawToolbar()
{
    const qint64 s = GameDrawing::DrawingScale(ScaleFactor());
    Canvas* toolbar = cvsToolbar();
    GameDrawing::ToolbarLayout layout;
    layout.Toolbar = QRect(toolbar->Left(), toolbar->Top(), toolbar->Width(), toolbar->Height());
    Canvas* score = cvsScore();
    layout.Score = QRect(score->Left(), score->Top(), score->Width(), score->Height());
    std::array<QString, kVisibleSlots> items;
    for (int i = 0; i < kVisibleSlots; ++i) {
        cvsItem* slot = cvsItemAt(i);
        layout.Items[size_t(i)] = QRect(slot->Left(), slot->Top(), slot->Width(), slot->Height());
        items[size_t(i)] = saveItem[size_t(i)];
    }
    PicturePtr composed = GameDrawing::ComposeToolbar(
        layout, s, FindPicture(kToolbarPicture, s, ScenePictures::Use::Show), CompassDir, saveIQPoints, items,
        FrameToDrawOver(CurrentToolbar, s, s * toolbar->Width(), s * toolbar->Height()));
    if (!composed) return;
    CurrentToolbar = AsPair(composed, s);
    cvsToolbar()->Refresh(true);
}

void wndMain::RedrawHealth()
{
    const qint64 s = GameDrawing::DrawingScale(ScaleFactor());
    Canvas* bar = cvsHealth();
    PicturePtr composed = GameDrawing::ComposeHealth(
        bar->Width(), bar->Height(), s, saveHealth,
        FrameToDrawOver(CurrentHealth, s, s * bar->Width(), s * bar->Height()));
    if (!composed) return;
    CurrentHealth = AsPair(composed, s);
    cvsHealth()->Refresh(true);
}

void wndMain::cvsToolbar_Paint(Canvas*, Graphics& g) { PaintPair(g, CurrentToolbar, ScaleFactor()); }

void wndMain::cvsHealth_Paint(Canvas*, Graphics& g) { PaintPair(g, CurrentHealth, ScaleFactor()); }

void wndMain::DrawSpeech(const QString& text, qint64 speakerKind)
{
    const qint64 s = GameDrawing::DrawingScale(ScaleFactor());
    Canvas* strip = cvsSpeech();
    PicturePtr composed = GameDrawing::ComposeSpeech(
        strip->Width(), strip->Height(), s, text,
        FrameToDrawOver(CurrentSpeech, s, s * strip->Width(), s * strip->Height()));
    if (composed) CurrentSpeech = AsPair(composed, s);
    cvsSpeech()->Refresh(true);
    Timer* timer = tmrSpeech();
    timer->SetPeriod(static_cast<int>(GameLimits::ClampTextSpeed(TextSpeed)));
    timer->SetRunMode(Timer::ModeSingle);
    // Every kind of speaker sounds the same here: the system's voice.
    (void)speakerKind;
    if (CorePreferences::GetPrefsBoolValue(QStringLiteral("SpeechEnabled"), QString(), false))
        System::Speak(text, true);
}

void wndMain::tmrSpeech_Action(Timer* sender)
{
    CurrentSpeech.reset();
    cvsSpeech()->Refresh(true);
    if (sender) sender->SetRunMode(Timer::ModeOff);
}

void wndMain::cvsSpeech_Paint(Canvas*, Graphics& g) { PaintPair(g, CurrentSpeech, ScaleFactor()); }
