/*
 * Sets the values of a new game and clamps a state loaded from outside into the GameLimits bounds.
 * Numbers are kept within ±kNumberBound, the text speed within 0 to the int maximum, and texts are
 * cut to kTextLength UTF-16 units.
 */
#include "game/scenes/GameState.h"

#include <algorithm>

void GameState::ResetForNewGame()
{
    saveHealth = 100;
    for (QString& item : saveItem) item.clear();
    SceneID = 2;
    saveUsedDevice = false;
    saveUsedTeleporter = false;
    saveWatchedMovie = false;
    saveBeenFortress = false;
    saveCarFixed = false;
    saveKnowElectric = false;
    saveKnowLiquid = false;
    savePosioned = false;
    saveAlienMoved = false;
    saveBotsDisabled = false;
    saveCorrodedDoor = false;
    saveCutPower = false;
    saveKilledSecurity = false;
    saveBothKilled = false;
    saveFightingTvar = false;
    saveIQPoints = 50;
    Click = 0;
    VortexShutdownCode.clear();
    EngineCode.clear();
    OozeClick = 0;
    TextSpeed = 12000;
}

qint64 GameLimits::ClampNumber(qint64 value) { return std::clamp(value, -kNumberBound, kNumberBound); }

qint64 GameLimits::ClampTextSpeed(qint64 value) { return std::clamp<qint64>(value, 0, kTextSpeedMax); }

QString GameLimits::ClampText(const QString& text)
{
    if (text.size() <= kTextLength) return text;
    // Never cut a character in half.
    int end = kTextLength;
    // If the last unit kept is a high surrogate, one unit fewer is kept: for a 5000-unit text
    // whose unit at index 4095 starts a pair, 4095 units remain.
    if (text.at(end - 1).isHighSurrogate()) --end;
    return text.left(end);
}

// Clamps every number and text field; the flags need nothing because any bool value is valid.
void GameLimits::Clamp(GameState& state)
{
    state.SceneID = ClampNumber(state.SceneID);
    state.saveHealth = ClampNumber(state.saveHealth);
    state.saveIQPoints = ClampNumber(state.saveIQPoints);
    state.Click = ClampNumber(state.Click);
    state.OozeClick = ClampNumber(state.OozeClick);
    state.TextSpeed = ClampTextSpeed(state.TextSpeed);
    state.EngineCode = ClampText(state.EngineCode);
    state.VortexShutdownCode = ClampText(state.VortexShutdownCode);
    for (QString& item : state.saveItem) item = ClampText(item);
}
