/*
 * Builds the story's table vocabulary and answers questions about built tables. Every builder
 * fills one Action, Condition, Row or Step through the Simple and Test helpers, leaving unused
 * fields at their defaults. RowsOfMap, MapsOf and CollectGoTos walk a step list recursively into
 * When steps, and into If lists for actions. In that way a generator or test sees everything a
 * branch could do, whichever conditions hold at play time.
 */
#include "game/scenes/SceneTable.h"

#include <algorithm>

namespace Story {

namespace {

// Every plain action is built here. Fields that an op does not use stay at 0, empty or null, which
// keeps the interpreter's other cases harmless.
Action Simple(Action::Op op, qint64 n = 0, QString text = {}, Flag flag = nullptr)
{
    Action action;
    action.op = op;
    action.n = n;
    action.text = std::move(text);
    action.flag = flag;
    return action;
}

// Only the kind is set; sense starts true, and the callers fill the one field their kind tests.
Condition Test(Condition::Kind kind)
{
    Condition condition;
    condition.kind = kind;
    return condition;
}

} // namespace

KeyColour Rgb(int r, int g, int b) { return KeyColour{r, g, b}; }

Action GoTo(qint64 scene) { return Simple(Action::Op::GoTo, scene); }
Action Redraw() { return Simple(Action::Op::RedrawScene); }
Action RedrawToolbar() { return Simple(Action::Op::RedrawToolbar); }
Action RedrawHealth() { return Simple(Action::Op::RedrawHealth); }
// Say and SayTwo use speaker kind 0. Says and SaysTwo use kind 1, and Says prefixes the speaker's
// name, so Says("Guard", "Halt") shows "Guard: Halt".
Action Say(const char* line) { return Simple(Action::Op::Say, 0, QString::fromUtf8(line)); }
Action Says(const char* speaker, const char* line)
{
    return Simple(Action::Op::Say, 1, QString::fromUtf8(speaker) + QStringLiteral(": ") + QString::fromUtf8(line));
}
Action SayTwo(const char* first, const char* second)
{
    // The two parts are joined by a newline into a single speech text, not two Say actions.
    return Simple(Action::Op::Say, 0, QString::fromUtf8(first) + QLatin1Char('\n') + QString::fromUtf8(second));
}
Action SaysTwo(const char* first, const char* second)
{
    return Simple(Action::Op::Say, 1, QString::fromUtf8(first) + QLatin1Char('\n') + QString::fromUtf8(second));
}
Action Sound(qint64 n) { return Simple(Action::Op::Sound, n); }
Action Music(const char* track) { return Simple(Action::Op::Music, 0, QString::fromUtf8(track)); }
Action StopMusic() { return Simple(Action::Op::StopMusic); }
Action Score(qint64 points) { return Simple(Action::Op::Score, points); }
Action HealthMinus(qint64 n) { return Simple(Action::Op::HealthMinus, n); }
Action HealthSet(qint64 n) { return Simple(Action::Op::HealthSet, n); }
Action Drink(qint64 n) { return Simple(Action::Op::Drink, n); }
Action Put(qint64 slot, const char* item) { return Simple(Action::Op::PutItem, slot, QString::fromUtf8(item)); }
Action EmptySlot(qint64 slot) { return Simple(Action::Op::EmptySlot, slot); }
Action Set(Flag flag) { return Simple(Action::Op::SetFlag, 0, {}, flag); }
Action Clear(Flag flag) { return Simple(Action::Op::ClearFlag, 0, {}, flag); }
Action ClickSet(qint64 n) { return Simple(Action::Op::ClickSet, n); }
Action ClickAdd(qint64 n) { return Simple(Action::Op::ClickAdd, n); }
Action OozeClickAdd(qint64 n) { return Simple(Action::Op::OozeClickAdd, n); }
Action ClearEngineCode() { return Simple(Action::Op::ClearEngineCode); }
Action AppendEngineCode(const char* digit) { return Simple(Action::Op::AppendEngineCode, 0, QString::fromUtf8(digit)); }
Action ClearVortexCode() { return Simple(Action::Op::ClearVortexCode); }
Action AppendVortexCode(const char* letter)
{
    return Simple(Action::Op::AppendVortexCode, 0, QString::fromUtf8(letter));
}
// The timer travels in the numeric field as its enum value, which the interpreter casts back.
Action StartOnce(FightTimer timer) { return Simple(Action::Op::StartTimer, static_cast<qint64>(timer)); }
Action Stop(FightTimer timer) { return Simple(Action::Op::StopTimer, static_cast<qint64>(timer)); }
Action ShowAbout() { return Simple(Action::Op::ShowAbout); }
Action DebugLog(const char* text) { return Simple(Action::Op::DebugLog, 0, QString::fromUtf8(text)); }
// The three lists are moved into an If action. An empty otherwise-list, the default, makes a
// failing If do nothing.
Action If(std::vector<Condition> when, Actions then, Actions otherwise)
{
    Action action = Simple(Action::Op::If);
    action.when = std::move(when);
    action.then = std::move(then);
    action.otherwise = std::move(otherwise);
    return action;
}

Condition Holds(qint64 slot, const char* item)
{
    Condition c = Test(Condition::Kind::SlotHolds);
    c.slot = slot;
    c.text = QString::fromUtf8(item);
    return c;
}
Condition SlotEmpty(qint64 slot)
{
    Condition c = Test(Condition::Kind::SlotEmpty);
    c.slot = slot;
    return c;
}
Condition IsTrue(Flag flag)
{
    Condition c = Test(Condition::Kind::FlagTrue);
    c.flag = flag;
    return c;
}
// IsFalse is the flag test with its sense flipped, not a kind of its own. Not(IsFalse(f))
// therefore behaves like IsTrue(f).
Condition IsFalse(Flag flag) { return Not(IsTrue(flag)); }
Condition ClickIs(qint64 n)
{
    Condition c = Test(Condition::Kind::ClickIs);
    c.n = n;
    return c;
}
Condition OozeClickIs(qint64 n)
{
    Condition c = Test(Condition::Kind::OozeClickIs);
    c.n = n;
    return c;
}
Condition HealthAtMost(qint64 n)
{
    Condition c = Test(Condition::Kind::HealthAtMost);
    c.n = n;
    return c;
}
Condition EngineCodeIs(const char* code)
{
    Condition c = Test(Condition::Kind::EngineCodeIs);
    c.text = QString::fromUtf8(code);
    return c;
}
Condition EngineCodeLongerThan(qint64 length)
{
    Condition c = Test(Condition::Kind::EngineCodeLongerThan);
    c.n = length;
    return c;
}
Condition VortexCodeIs(const char* code)
{
    Condition c = Test(Condition::Kind::VortexCodeIs);
    c.text = QString::fromUtf8(code);
    return c;
}
// A single scene is a one-element SceneIn list, tested by membership.
Condition SceneIs(qint64 scene) { return SceneIn({scene}); }
Condition SceneIn(std::initializer_list<qint64> scenes)
{
    Condition c = Test(Condition::Kind::SceneIn);
    c.scenes = scenes;
    return c;
}
// Each Not flips sense once, so two Nots cancel out.
Condition Not(Condition condition)
{
    condition.sense = !condition.sense;
    return condition;
}

Row On(KeyColour key, const char* label, Actions actions)
{
    return Row{key, QString::fromUtf8(label), std::move(actions)};
}

// With no unmatched actions, a click that matches no row changes nothing.
Step MapRows(qint64 map, std::vector<Row> rows)
{
    Step step;
    step.kind = Step::Kind::Map;
    step.map = map;
    step.rows = std::move(rows);
    return step;
}

Step MapRowsElse(qint64 map, std::vector<Row> rows, Actions unmatched)
{
    // The unmatched actions are added to a step MapRows already built, so both builders fill the
    // rows the same way.
    Step step = MapRows(map, std::move(rows));
    step.unmatched = std::move(unmatched);
    return step;
}

Step Always(Actions actions)
{
    Step step;
    step.kind = Step::Kind::Always;
    step.actions = std::move(actions);
    return step;
}

Step When(std::vector<Condition> when, std::vector<Step> steps)
{
    Step step;
    step.kind = Step::Kind::When;
    step.when = std::move(when);
    step.steps = std::move(steps);
    return step;
}

// Returns pointers into the given steps, which stay valid only while those steps do; the static
// scene tables outlive every caller. Rows under a When appear where that When stands. A map tested
// twice contributes both row lists, duplicates included. For the meeting-room branch and map 602,
// the one row found is the key-card row inside the When.
std::vector<const Row*> RowsOfMap(const std::vector<Step>& steps, qint64 map)
{
    std::vector<const Row*> rows;
    for (const Step& step : steps) {
        if (step.kind == Step::Kind::Map && step.map == map)
            for (const Row& row : step.rows) rows.push_back(&row);
        if (step.kind == Step::Kind::When)
            for (const Row* row : RowsOfMap(step.steps, map)) rows.push_back(row);
    }
    return rows;
}

// Nested maps are expanded where their When stands and duplicates are kept. The meeting-room
// branch gives its room map first, then 602.
std::vector<qint64> MapsOf(const std::vector<Step>& steps)
{
    std::vector<qint64> maps;
    for (const Step& step : steps) {
        if (step.kind == Step::Kind::Map) maps.push_back(step.map);
        if (step.kind == Step::Kind::When)
            for (qint64 map : MapsOf(step.steps)) maps.push_back(map);
    }
    return maps;
}

// Appends to out without clearing it, keeping duplicates, and searches both If lists whatever
// their conditions. For the fortress door row this gives 0 from the robots' death, then 30001 from
// the inner If.
void CollectGoTos(const Actions& actions, std::vector<qint64>& out)
{
    for (const Action& action : actions) {
        if (action.op == Action::Op::GoTo) out.push_back(action.n);
        CollectGoTos(action.then, out);
        CollectGoTos(action.otherwise, out);
    }
}

// Every field is searched whatever the step's kind; fields a kind does not use are empty and add
// nothing. Nested steps are searched last, after the rows and unmatched actions.
void CollectGoTos(const std::vector<Step>& steps, std::vector<qint64>& out)
{
    for (const Step& step : steps) {
        CollectGoTos(step.actions, out);
        for (const Row& row : step.rows) CollectGoTos(row.actions, out);
        CollectGoTos(step.unmatched, out);
        CollectGoTos(step.steps, out);
    }
}

} // namespace Story
