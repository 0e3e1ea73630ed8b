#pragma once
// The story as data. A scene's branch is a list of steps: test the colour of a
// hot-spot map against rows (key colour -> actions), run actions on any click,
// or run further steps only while a condition holds. Actions and conditions
// are the small vocabulary below; turning and the use of items are written
// with the same words. These tables also drive the data generator, which
// paints every map and labels every region from them.
#include "game/scenes/GameState.h"

#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <vector>

namespace Story {

// An opaque key colour of a hot-spot map.
struct KeyColour {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const KeyColour&, const KeyColour&) = default;
};

using Flag = bool GameState::*;

struct Condition {
    enum class Kind {
        SlotHolds,
        SlotEmpty,
        FlagTrue,
        ClickIs,
        OozeClickIs,
        HealthAtMost,
        EngineCodeIs,
        EngineCodeLongerThan,
        VortexCodeIs,
        SceneIn
    };
    Kind kind = Kind::SlotHolds;
    bool sense = true; // False: the same test with the opposite sense ("unless")
    qint64 slot = 0;
    qint64 n = 0;
    QString text;
    Flag flag = nullptr;
    std::vector<qint64> scenes;
};

// The game window's two fight timers.
enum class FightTimer { AlienFightback, Death };

struct Action {
    enum class Op {
        GoTo,
        RedrawScene,
        RedrawToolbar,
        RedrawHealth,
        Say,
        Sound,
        Music,
        StopMusic,
        Score,
        HealthMinus,
        HealthSet,
        Drink,
        PutItem,
        EmptySlot,
        SetFlag,
        ClearFlag,
        ClickSet,
        ClickAdd,
        OozeClickAdd,
        ClearEngineCode,
        AppendEngineCode,
        ClearVortexCode,
        AppendVortexCode,
        StartTimer,
        StopTimer,
        ShowAbout,
        DebugLog,
        If
    };
    Op op = Op::RedrawScene;
    qint64 n = 0; // scene, sound, points, slot, speaker kind or timer
    QString text; // line, track, item name, code character or log text
    Flag flag = nullptr;
    // If: the conditions (all must hold), then the one list or the other.
    std::vector<Condition> when;
    std::vector<Action> then, otherwise;
};
using Actions = std::vector<Action>;

// A row of a map: the first row whose key colour equals the pixel runs.
// The label names the region on the scene picture for the player.
struct Row {
    KeyColour key;
    QString label;
    Actions actions;
};

struct Step {
    enum class Kind { Map, Always, When };
    Kind kind = Kind::Always;
    qint64 map = 0;              // Map: drawn over the work picture, then its rows are tested
    std::vector<Row> rows;       // Map
    Actions unmatched;           // Map: run when no row's key colour equals the pixel
    Actions actions;             // Always
    std::vector<Condition> when; // When: the steps run only while all conditions hold
    std::vector<Step> steps;     // When
};

struct Branch {
    std::vector<qint64> ids; // the scene ids that share this branch
    std::vector<Step> steps;
};

// --- The vocabulary, named as the tables read.
KeyColour Rgb(int r, int g, int b);

Action GoTo(qint64 scene);
Action Redraw(); // redraw scene
Action RedrawToolbar();
Action RedrawHealth();
Action Say(const char* line);                          // the player, speaker kind 0
Action Says(const char* speaker, const char* line);    // another character, kind 1: "speaker: line"
Action SayTwo(const char* first, const char* second);  // one line of two parts, one under the other
Action SaysTwo(const char* first, const char* second); // the same, said by another character
Action Sound(qint64 n);
Action Music(const char* track);
Action StopMusic();
Action Score(qint64 points);
Action HealthMinus(qint64 n);
Action HealthSet(qint64 n);
Action Drink(qint64 n); // health := the smaller of health + n and 100
Action Put(qint64 slot, const char* item);
Action EmptySlot(qint64 slot);
Action Set(Flag flag);
Action Clear(Flag flag);
Action ClickSet(qint64 n);
Action ClickAdd(qint64 n);
Action OozeClickAdd(qint64 n);
Action ClearEngineCode();
Action AppendEngineCode(const char* digit);
Action ClearVortexCode();
Action AppendVortexCode(const char* letter);
Action StartOnce(FightTimer timer);
Action Stop(FightTimer timer);
Action ShowAbout();
Action DebugLog(const char* text);
Action If(std::vector<Condition> when, Actions then, Actions otherwise = {});

Condition Holds(qint64 slot, const char* item);
Condition SlotEmpty(qint64 slot);
Condition IsTrue(Flag flag);
Condition IsFalse(Flag flag);
Condition ClickIs(qint64 n);
Condition OozeClickIs(qint64 n);
Condition HealthAtMost(qint64 n);
Condition EngineCodeIs(const char* code);
Condition EngineCodeLongerThan(qint64 length);
Condition VortexCodeIs(const char* code);
Condition SceneIs(qint64 scene);
Condition SceneIn(std::initializer_list<qint64> scenes);
Condition Not(Condition condition);

Row On(KeyColour key, const char* label, Actions actions);
Step MapRows(qint64 map, std::vector<Row> rows);
// The same, with what a click on none of the rows' key colours does.
Step MapRowsElse(qint64 map, std::vector<Row> rows, Actions unmatched);
Step Always(Actions actions);
Step When(std::vector<Condition> when, std::vector<Step> steps);

// --- What a table holds, for the generator and the tests.

// Every row of the steps that test the map, in order, also those under conditions.
std::vector<const Row*> RowsOfMap(const std::vector<Step>& steps, qint64 map);
// The maps the steps load, in the order of the steps.
std::vector<qint64> MapsOf(const std::vector<Step>& steps);
// Every scene a go-to of the actions can reach, nested ones included.
void CollectGoTos(const Actions& actions, std::vector<qint64>& out);
void CollectGoTos(const std::vector<Step>& steps, std::vector<qint64>& out);

} // namespace Story
