#pragma once
// The game in progress: everything a saved game holds. The game window carries
// these as its own public fields; the scene logic reads and writes them
// directly and then asks the window to redraw.
#include <QString>
#include <QtGlobal>

#include <array>

struct GameState {
    static constexpr int kInventorySlots = 10;
    // The slots the toolbar shows and that the story fills; 6 to 9 stay empty.
    static constexpr int kVisibleSlots = 6;

    qint64 SceneID = 0;
    qint64 saveHealth = 0;   // 0 to 100 between events; 0 or less is death
    qint64 saveIQPoints = 0; // the score, out of 1550
    std::array<QString, kInventorySlots> saveItem;
    qint64 TextSpeed = 0; // milliseconds a narration line stays
    qint64 Click = 0;
    qint64 OozeClick = 0;
    QString EngineCode;
    QString VortexShutdownCode;

    bool saveWatchedMovie = false;
    bool saveUsedDevice = false;
    bool saveUsedTeleporter = false;
    bool saveFightingTvar = false;
    bool saveCarFixed = false;
    bool saveBeenFortress = false;
    bool savePosioned = false;
    bool saveKnowLiquid = false;
    bool saveKnowElectric = false;
    bool saveBotsDisabled = false;
    bool saveCorrodedDoor = false;
    bool saveCutPower = false;
    bool saveKilledSecurity = false;
    bool saveAlienMoved = false;
    bool saveBothKilled = false;

    // The values of a new game: the title scene, full health, 50 points, an
    // empty inventory, twelve seconds per narration line, every flag off.
    void ResetForNewGame();
};

// Bounds for values that come from outside (a saved game may come from
// anywhere). The story adds and subtracts small amounts to these numbers, so
// they stay far from the ends of Int64; the text speed must fit a timer.
namespace GameLimits {
inline constexpr qint64 kNumberBound = 1'000'000'000;
inline constexpr qint64 kTextSpeedMax = 2'147'483'647; // a timer's period is an int
// Longer texts than any item name or puzzle entry are cut here, so drawing
// them stays cheap.
inline constexpr int kTextLength = 4096;

qint64 ClampNumber(qint64 value);
qint64 ClampTextSpeed(qint64 value);
QString ClampText(const QString& text);

// Brings every value of a state read from outside within the bounds above.
void Clamp(GameState& state);
} // namespace GameLimits

// Whether a slot holds the named item. Item names compare as all text in the
// game does, letter case ignored, so the story and the pictures agree.
inline bool HoldsItem(const QString& slot, const QString& name) { return slot.compare(name, Qt::CaseInsensitive) == 0; }
