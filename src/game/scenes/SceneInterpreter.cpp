/*
 * Interprets the story tables against the live game state. RunSteps walks a branch: for each map
 * step it draws the map onto the click's work picture and reads back the pixel, then runs the
 * first row whose key colour matches. Conditions are tested only when their step or If is reached.
 * A later step therefore sees every change an earlier one made in the same click.
 */
#include "game/scenes/SceneInterpreter.h"

#include <algorithm>

namespace Story {

namespace {

bool Test(SceneServices& services, const Condition& c)
{
    const GameState& state = services.State();
    // The slot index comes straight from the table; the lookup uses at() with no other range check
    // here.
    const auto slot = [&state](qint64 i) { return state.saveItem.at(static_cast<size_t>(i)); };
    bool result = false;
    switch (c.kind) {
    case Condition::Kind::SlotHolds: result = HoldsItem(slot(c.slot), c.text); break;
    case Condition::Kind::SlotEmpty: result = slot(c.slot).isEmpty(); break;
    case Condition::Kind::FlagTrue: result = state.*c.flag; break;
    case Condition::Kind::ClickIs: result = state.Click == c.n; break;
    case Condition::Kind::OozeClickIs: result = state.OozeClick == c.n; break;
    case Condition::Kind::HealthAtMost: result = state.saveHealth <= c.n; break;
    case Condition::Kind::EngineCodeIs: result = state.EngineCode == c.text; break;
    case Condition::Kind::EngineCodeLongerThan: result = state.EngineCode.size() > c.n; break;
    case Condition::Kind::VortexCodeIs: result = state.VortexShutdownCode == c.text; break;
    case Condition::Kind::SceneIn:
        result = std::find(c.scenes.begin(), c.scenes.end(), state.SceneID) != c.scenes.end();
        break;
    }
    // Comparing with sense turns the same test into its opposite. For IsFalse on a false flag,
    // result is false and sense is false, so the condition holds.
    return result == c.sense;
}

void RunOne(SceneServices& services, const Action& a)
{
    GameState& state = services.State();
    using Op = Action::Op;
    switch (a.op) {
    case Op::GoTo: state.SceneID = a.n; break;
    case Op::RedrawScene: services.RedrawGame(); break;
    case Op::RedrawToolbar: services.RedrawToolbar(); break;
    case Op::RedrawHealth: services.RedrawHealth(); break;
    case Op::Say: services.DrawSpeech(a.text, a.n); break;
    case Op::Sound: services.PlaySound(a.n); break;
    case Op::Music: services.LoadMusic(a.text); break;
    case Op::StopMusic: services.StopMusic(); break;
    case Op::Score: state.saveIQPoints += a.n; break;
    case Op::HealthMinus: state.saveHealth -= a.n; break;
    case Op::HealthSet: state.saveHealth = a.n; break;
    // Drink caps health at 100, so 90 plus 25 gives 100. HealthMinus has no lower bound, and
    // DeathCheck deals with values of 0 or below.
    case Op::Drink: state.saveHealth = std::min<qint64>(state.saveHealth + a.n, 100); break;
    case Op::PutItem: state.saveItem.at(static_cast<size_t>(a.n)) = a.text; break;
    case Op::EmptySlot: state.saveItem.at(static_cast<size_t>(a.n)).clear(); break;
    case Op::SetFlag: state.*a.flag = true; break;
    case Op::ClearFlag: state.*a.flag = false; break;
    case Op::ClickSet: state.Click = a.n; break;
    case Op::ClickAdd: state.Click += a.n; break;
    case Op::OozeClickAdd: state.OozeClick += a.n; break;
    case Op::ClearEngineCode: state.EngineCode.clear(); break;
    case Op::AppendEngineCode: state.EngineCode += a.text; break;
    case Op::ClearVortexCode: state.VortexShutdownCode.clear(); break;
    case Op::AppendVortexCode: state.VortexShutdownCode += a.text; break;
    // The timer number was stored from a FightTimer by the StartOnce and Stop builders and is cast
    // back here.
    case Op::StartTimer: services.StartOnce(static_cast<FightTimer>(a.n)); break;
    case Op::StopTimer: services.Stop(static_cast<FightTimer>(a.n)); break;
    case Op::ShowAbout: services.ShowAboutWindow(); break;
    case Op::DebugLog: services.DebugLog(a.text); break;
    // If nests through Run, so a then-list or otherwise-list may hold further Ifs. An empty
    // condition list always takes the then-list.
    case Op::If: Run(services, Holds(services, a.when) ? a.then : a.otherwise); break;
    }
}

} // namespace

bool Holds(SceneServices& services, const std::vector<Condition>& conditions)
{
    // all_of stops at the first failing condition, and an empty list holds.
    return std::all_of(conditions.begin(), conditions.end(), [&](const Condition& c) { return Test(services, c); });
}

void Run(SceneServices& services, const Actions& actions)
{
    // Actions run strictly in order. GoTo only sets SceneID; nothing is drawn until a later
    // RedrawScene, so tables place Redraw after GoTo.
    for (const Action& action : actions) RunOne(services, action);
}

bool Matches(Color pixel, KeyColour key)
{
    // The pixel must have an alpha of 0 and red, green and blue equal to the key's.
    return pixel.Alpha() == 0 && pixel.Red() == key.r && pixel.Green() == key.g && pixel.Blue() == key.b;
}

void RunSteps(SceneServices& services, const std::vector<Step>& steps, WorkPicture& work)
{
    // The loop does not stop after a GoTo, so the branch's remaining steps still run within the
    // same click.
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Kind::Always: Run(services, step.actions); break;
        case Step::Kind::When:
            // A When step recurses with the same work picture, so maps under a condition draw over
            // the ones already drawn.
            if (Holds(services, step.when)) RunSteps(services, step.steps, work);
            break;
        case Step::Kind::Map: {
            // Each map is fetched at scale 1 and drawn before the pixel is read. The pixel
            // therefore reflects this map on top of any earlier ones.
            const Color pixel = work.DrawAndRead(services.GetPicture(step.map, 1));
            const auto row = std::find_if(step.rows.begin(), step.rows.end(),
                                          [&](const Row& r) { return Matches(pixel, r.key); });
            // The first matching row wins and later rows with the same key never run. With no
            // match, the unmatched actions run, which are empty for a step built by MapRows.
            Run(services, row != step.rows.end() ? row->actions : step.unmatched);
            break;
        }
        }
    }
}

} // namespace Story
