// The game window's shape: its properties and its eighteen controls, each
// with its place, parent and settings, and the accessors that find them.
#include "game/window/wndMain.h"

#include "app/MenuBarMain.h"
#include "game/window/wndMainTimers.h"
#include "platform/media/MoviePlayer.h"
#include "platform/runtime/Exceptions.h"
#include "ui/windows/ControlPlacement.h"

#include <QColor>

namespace {

// What holds a control: the window, the backdrop frame or the toolbar. Only
// the backdrop ever moves, and what it holds moves with it.
enum class Inside { Window, Backdrop, Toolbar };

// One canvas's placement, read both when controls are created and when the backdrop moves.
struct CanvasPlace {
    const char* name;
    // An index of 0 or more makes a cvsItem slot with that number, and all slots share the name
    // "cvsItem".
    qint64 index; // -1: no index
    Inside inside;
    // The frame holds left, top, width and height in window coordinates, not relative to the
    // holder: cvsGame at 113,78 sits inside the backdrop at 79,59.
    Bounds frame;
};

// In creation order, which is also the stacking order (later above earlier).
const CanvasPlace kCanvases[] = {
    {"cvsGameBackdrop", -1, Inside::Window, {79, 59, 642, 482}},
    {"cvsGame", -1, Inside::Backdrop, {113, 78, 587, 383}},
    {"cvsHealth", -1, Inside::Backdrop, {97, 78, 10, 383}},
    {"cvsToolbar", -1, Inside::Backdrop, {80, 478, 640, 62}},
    {"cvsTurnLeft", -1, Inside::Toolbar, {348, 498, 54, 22}},
    {"cvsTurnRight", -1, Inside::Toolbar, {409, 498, 54, 22}},
    {"cvsItem", 0, Inside::Toolbar, {85, 493, 88, 13}},
    {"cvsItem", 1, Inside::Toolbar, {85, 508, 88, 13}},
    {"cvsItem", 2, Inside::Toolbar, {85, 523, 88, 13}},
    {"cvsItem", 3, Inside::Toolbar, {176, 493, 88, 13}},
    {"cvsItem", 4, Inside::Toolbar, {176, 508, 88, 13}},
    {"cvsItem", 5, Inside::Toolbar, {176, 523, 88, 13}},
    {"cvsScore", -1, Inside::Toolbar, {143, 478, 121, 12}},
};

// The speech strip is kept out of kCanvases, so MoveBackdropTo never shifts it.
const CanvasPlace kSpeechStrip = {"cvsSpeech", -1, Inside::Window, {79, 14, 642, 33}};

// The story's timers, by name: period in milliseconds. All start off.
struct TimerSetting {
    const char* name;
    int period;
};
// tmrSpeech starts with period 0 because DrawSpeech sets its period from TextSpeed before each
// single run.
const TimerSetting kTimers[] = {{"tmrAlienFightback", 5000}, {"tmrDeath", 2000}, {"tmrSpeech", 0}};

} // namespace

wndMain::cvsItem::cvsItem(Window* owner, qint64 index) : Canvas(owner), mIndex(index) {}

void wndMain::Layout()
{
    SetMenuBar(MenuBarMain());
    // With an 800x600 window, centring the 642x482 backdrop gives (800-642)/2 = 79 and (600-482)/2
    // = 59, which is exactly the backdrop's place in the table.
    SetWidth(800);
    SetHeight(600);
    SetMinimumWidth(64);
    SetMinimumHeight(64);
    SetMaximumWidth(32000);
    SetMaximumHeight(32000);
    SetType(TypeDocument);
    SetTitle(QStringLiteral("Quillmere II"));
    SetHasCloseButton(true);
    SetHasMaximizeButton(false);
    SetHasMinimizeButton(true);
    SetHasFullScreenButton(false);
    SetResizeable(false);
    SetDefaultLocation(LocationParentWindowScreen);
    SetVisible(false);
    SetHasBackgroundColor(true);
    SetBackgroundColor(QColor(0, 0, 0));
    SetMenuBarVisible(true);
}

void wndMain::CreateControls() { _CreateControls0(); }

void wndMain::_CreateControls0()
{
    for (const CanvasPlace& place : kCanvases) {
        // Slots are made as cvsItem so that cvsItemAt can tell them apart by type and Index, since
        // their names are all the same.
        Canvas* canvas = place.index >= 0 ? AddControl<cvsItem>(place.index) : AddControl<Canvas>();
        Place(*canvas, place.name, place.frame, Anchor::TopLeft);
    }
    // Each handler looks its control up again by name on every call instead of keeping the
    // pointer.
    cvsGameBackdrop()->Paint = [this](Graphics& g) { cvsGameBackdrop_Paint(cvsGameBackdrop(), g); };
    cvsGame()->MouseDown = [this](int x, int y) { return cvsGame_MouseDown(cvsGame(), x, y); };
    cvsGame()->Paint = [this](Graphics& g) { cvsGame_Paint(cvsGame(), g); };
    cvsGame()->CoversItself = [this] { return cvsGame_CoversItself(); };
    cvsHealth()->Paint = [this](Graphics& g) { cvsHealth_Paint(cvsHealth(), g); };
    cvsToolbar()->Paint = [this](Graphics& g) { cvsToolbar_Paint(cvsToolbar(), g); };
    cvsTurnLeft()->MouseDown = [this](int x, int y) { return cvsTurnLeft_MouseDown(cvsTurnLeft(), x, y); };
    cvsTurnRight()->MouseDown = [this](int x, int y) { return cvsTurnRight_MouseDown(cvsTurnRight(), x, y); };
    // This loop needs a cvsItem entry in kCanvases for every index below kVisibleSlots; otherwise
    // cvsItemAt throws OutOfBoundsException here.
    for (qint64 i = 0; i < kVisibleSlots; ++i)
        cvsItemAt(i)->MouseDown = [this, i](int x, int y) { return cvsItem_MouseDown(cvsItemAt(i), x, y); };

    // Timers are not controls. They live only in mTimers->ByName, and TimerNamed finds them there,
    // so this list must be filled before the accessors just below are called.
    for (const TimerSetting& setting : kTimers) {
        auto timer = std::make_unique<Timer>();
        timer->SetRunMode(Timer::ModeOff);
        timer->SetPeriod(setting.period);
        mTimers->ByName.emplace_back(QString::fromLatin1(setting.name), std::move(timer));
    }
    // A timer's action waits while a click is being handled (see GameTimerGate).
    Timer* fightback = tmrAlienFightback();
    Timer* death = tmrDeath();
    Timer* clear = tmrSpeech();
    // Each Action hands its timer and handler to mTimerGate.Run, so story code run by a timer
    // waits while a click, turn or key holds the gate.
    fightback->Action = [this, fightback] {
        mTimerGate.Run(fightback, [this, fightback] { tmrAlienFightback_Action(fightback); });
    };
    death->Action = [this, death] { mTimerGate.Run(death, [this, death] { tmrDeath_Action(death); }); };
    clear->Action = [this, clear] { mTimerGate.Run(clear, [this, clear] { tmrSpeech_Action(clear); }); };

    // The strip is added after the toolbar's contents, so it stacks above everything created
    // before it.
    Canvas* speech = AddControl<Canvas>();
    Place(*speech, kSpeechStrip.name, kSpeechStrip.frame, Anchor::TopLeft);
    speech->Paint = [this](Graphics& g) { cvsSpeech_Paint(cvsSpeech(), g); };

    // The music player is hidden and auto-repeats without auto-playing. At top -65 with height 32
    // it lies above the window's content.
    MoviePlayer* music = AddControl<MoviePlayer>();
    music->SetName(QStringLiteral("movMusic"));
    music->SetLeft(0);
    music->SetTop(-65);
    music->SetWidth(32);
    music->SetHeight(32);
    music->SetVisible(false);
    music->SetAutoRepeat(true);
    music->SetRepeatInReverse(false);
    music->SetAutoPlay(false);
    music->SetController(false);
    music->SetStepControls(false);
    music->SetVolumeControl(false);
    music->SetBorder(false);
    music->SetSpeaker(false);
}

template <class T>
T* wndMain::ControlNamedAs(const QString& name) const
{
    // A missing control throws NilObjectException and a control of the wrong type throws
    // IllegalCastException, so the accessors below never return null.
    Control* control = ControlNamed(name);
    if (!control) throw NilObjectException(QStringLiteral("The game window has no control named ") + name);
    T* typed = dynamic_cast<T*>(control);
    if (!typed)
        throw IllegalCastException(QStringLiteral("The control ") + name + QStringLiteral(" is of another kind"));
    return typed;
}

Canvas* wndMain::cvsGameBackdrop() const { return ControlNamedAs<Canvas>(QStringLiteral("cvsGameBackdrop")); }
Canvas* wndMain::cvsGame() const { return ControlNamedAs<Canvas>(QStringLiteral("cvsGame")); }
Canvas* wndMain::cvsHealth() const { return ControlNamedAs<Canvas>(QStringLiteral("cvsHealth")); }
Canvas* wndMain::cvsToolbar() const { return ControlNamedAs<Canvas>(QStringLiteral("cvsToolbar")); }
Canvas* wndMain::cvsTurnLeft() const { return ControlNamedAs<Canvas>(QStringLiteral("cvsTurnLeft")); }
Canvas* wndMain::cvsTurnRight() const { return ControlNamedAs<Canvas>(QStringLiteral("cvsTurnRight")); }
Canvas* wndMain::cvsScore() const { return ControlNamedAs<Canvas>(QStringLiteral("cvsScore")); }
Canvas* wndMain::cvsSpeech() const { return ControlNamedAs<Canvas>(QStringLiteral("cvsSpeech")); }
MoviePlayer* wndMain::movMusic() const { return ControlNamedAs<MoviePlayer>(QStringLiteral("movMusic")); }

// Scans every control and needs type, Index and name to agree; it throws when there is no match,
// so callers must pass a slot number that the table holds.
wndMain::cvsItem* wndMain::cvsItemAt(qint64 index) const
{
    for (const auto& control : Controls()) {
        auto* slot = dynamic_cast<cvsItem*>(control.get());
        if (slot && slot->Index() == index && slot->Name() == QLatin1String("cvsItem")) return slot;
    }
    throw OutOfBoundsException(QStringLiteral("The game window has no cvsItem(%1)").arg(index));
}

namespace {
// Exact-name linear search through the timer list; it throws when the name is absent, for example
// before _CreateControls0 has run.
Timer* TimerNamed(const wndMainTimers& timers, const char* name)
{
    for (const auto& [timerName, timer] : timers.ByName)
        if (timerName == QLatin1String(name)) return timer.get();
    throw NilObjectException(QStringLiteral("The game window has no timer named ") + QLatin1String(name));
}
} // namespace

Timer* wndMain::tmrAlienFightback() const { return TimerNamed(*mTimers, "tmrAlienFightback"); }
Timer* wndMain::tmrDeath() const { return TimerNamed(*mTimers, "tmrDeath"); }
Timer* wndMain::tmrSpeech() const { return TimerNamed(*mTimers, "tmrSpeech"); }

void wndMain::MoveBackdropTo(int left, int top)
{
    Canvas* backdrop = cvsGameBackdrop();
    // Controls are shifted by the backdrop's offset. Moving it from 79,59 to 100,70 gives dx 21
    // and dy 11, so cvsGame goes from 113,78 to 134,89.
    const int dx = left - backdrop->Left(), dy = top - backdrop->Top();
    // No move means no lookups of every held control.
    if (dx == 0 && dy == 0) return;
    backdrop->SetLeft(left);
    backdrop->SetTop(top);
    for (const CanvasPlace& place : kCanvases) {
        // Window-held entries are skipped: in the table that is only the backdrop, which was
        // already moved above.
        if (place.inside == Inside::Window) continue;
        // Slots are found by index because a name lookup cannot tell the six cvsItem controls
        // apart.
        Canvas* canvas = place.index >= 0 ? cvsItemAt(place.index) : ControlNamedAs<Canvas>(QLatin1String(place.name));
        canvas->SetLeft(canvas->Left() + dx);
        canvas->SetTop(canvas->Top() + dy);
    }
}
