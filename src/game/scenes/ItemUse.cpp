/*
 * Holds the table of what using an inventory item does, for slots 0 to 5, along with the actions
 * of the alien fight timers. UseItem looks up the slot's cases and tests them in the order they
 * are written. It runs the actions of the first case whose conditions hold, or of each matching
 * case for a slot marked everyCase, which is only slot 1. Because the first match wins, a slot's
 * general case must exclude the scenes that have their own case, as the Not(SceneIn(...))
 * conditions do.
 */
#include "game/scenes/ItemUse.h"

#include "game/scenes/SceneInterpreter.h"

namespace Story {

namespace {

// Pointers to GameState members, so the actions can read and set the flags by name.
const Flag kBotsDisabled = &GameState::saveBotsDisabled;
const Flag kFightingTvar = &GameState::saveFightingTvar;
const Flag kPoisoned = &GameState::savePosioned;
const Flag kCorrodedDoor = &GameState::saveCorrodedDoor;

std::vector<SlotCases> Build()
{
    // The same scoop actions serve the three ooze scenes 14003, 14002 and 14004.
    const Actions scoopOoze = {Say("I scoop some of the glowing ooze into the mug."), Put(2, "Mug (Ooze)"), Redraw()};
    // In the ooze-mug case, OozeClick 0 refuses and moves it to 1, and 1 empties the mug.
    // OozeClick is not set back here, so any later ooze mug is emptied on the first use.
    return {
        // Slot 0: the hammer.
        {false,
         {{{Holds(0, "Hammer"), Not(SceneIn({3001, 29001}))}, {Say("Just a hammer. No use for it right now.")}},
          {{Holds(0, "Hammer"), SceneIs(3001)}, {Say("The glass shield is far too thick for a hammer.")}},
          {{Holds(0, "Hammer"), SceneIs(29001)},
           {If({IsFalse(kBotsDisabled)},
               {Set(kBotsDisabled), Score(15), RedrawToolbar(), Sound(8),
                SayTwo("My military training lets me knock out each bot from behind with the hammer.",
                       "They are only disabled, so no alarm should go off.")},
               {Say("The bots are out of action already.")})}}}},
        // Slot 1: the alien device, later the city map; both tests run.
        {true,
         {{{Holds(1, "Alien Device")},
           {SayTwo("The device I found is a small pyramid.", "It has four lights on its sides.")}},
          {{Holds(1, "City Map")}, {Say("The map the alien gave me.")}}}},
        // Slot 2: the mug.
        {false,
         {{{Holds(2, "Empty Mug"), Not(SceneIn({9002, 14003, 14002, 14004}))},
           {Say("Nothing special about this mug.")}},
          {{Holds(2, "Empty Mug"), SceneIs(9002)}, {Say("The mug could do with some fresh water.")}},
          {{Holds(2, "Filled Mug")},
           {Put(2, "Empty Mug"), Redraw(), Drink(20), Say("Ah, that was refreshing."), RedrawHealth()}},
          {{Holds(2, "Empty Mug"), SceneIs(14003)}, scoopOoze},
          {{Holds(2, "Empty Mug"), SceneIs(14002)}, scoopOoze},
          {{Holds(2, "Empty Mug"), SceneIs(14004)}, scoopOoze},
          {{Holds(2, "Mug (Ooze)")},
           {If({OozeClickIs(0)},
               {OozeClickAdd(1), Say("I'm not drinking that ooze. Maybe I should just empty the mug.")},
               {If({OozeClickIs(1)}, {Put(2, "Empty Mug"), Redraw(), Say("Glad to be rid of that ooze.")})})}}}},
        // Slot 3: the gun.
        {false,
         {{{Not(SlotEmpty(3)), Not(SceneIn({-1002, 13011, -2004, -2204}))}, {Say("Just the gun I found.")}},
          {{Holds(3, "Gun"), IsTrue(kFightingTvar), SceneIs(13011)},
           {Sound(4), GoTo(0), HealthSet(0), Redraw(), StopMusic(), Say("With an empty gun I had no defence.")}},
          {{Holds(3, "Loaded Gun"), IsTrue(kFightingTvar), SceneIs(13011)},
           {Sound(9), ClickAdd(1), GoTo(13211), Redraw(), StopMusic(),
            SaysTwo("(The governor collapses.)", "T'Var: Ugh... You will pay for this, human!"), Clear(kFightingTvar),
            Score(50), RedrawToolbar()}},
          {{Holds(3, "Loaded Gun"), SceneIs(-2004)},
           {Sound(9), GoTo(-2204), Redraw(), Say("Take that, you ugly brute!"), StartOnce(FightTimer::AlienFightback)}},
          {{Holds(3, "Loaded Gun"), SceneIs(-2204)},
           {Stop(FightTimer::AlienFightback), Sound(9), GoTo(-2304), Redraw(), Music("Abyss.mp3"),
            Say("And one for you too, you monster!"), Set(&GameState::saveBothKilled), Score(50), RedrawToolbar()}},
          {{Not(SlotEmpty(3)), SceneIs(-1002)},
           {Sound(9), Set(&GameState::saveKilledSecurity), Score(25), RedrawToolbar(), GoTo(-1202), Redraw(),
            Say("No pity for the aliens.")}}}},
        // Slot 4: the Melchite.
        {false,
         {{{SceneIs(22003), Holds(4, "Melchite"), IsFalse(kPoisoned)},
           {EmptySlot(4), Set(kPoisoned), Score(15), RedrawToolbar(), Redraw(),
            SayTwo("The Melchite goes into the water tub.", "Whoever drinks from it now will pass out.")}},
          {{SceneIs(22003), Holds(4, "Melchite"), IsTrue(kPoisoned)}, {Say("The tub is poisoned already.")}},
          {{Holds(4, "Melchite"), SceneIs(29001), IsTrue(kBotsDisabled), IsFalse(kCorrodedDoor)},
           {EmptySlot(4), Set(kCorrodedDoor), Score(35), RedrawToolbar(), Redraw(), Sound(10),
            Say("The acid eats through the clip that held the door shut.")}},
          {{Holds(4, "Melchite")}, {Say("A poisonous, corrosive substance.")}}}},
        // Slot 5: the key card.
        {false,
         {{{Not(SceneIs(-2504)), Holds(5, "Key Card")}, {Say("The card from the meeting room.")}},
          {{SceneIs(-2504), Holds(5, "Key Card")}, {GoTo(-2604), Score(15), RedrawToolbar(), Redraw()}}}},
    };
}

} // namespace

// Built once on first use. A negative slot, or one past the six rows (the never-filled slots 6 to
// 9), returns null.
const SlotCases* CasesOfSlot(qint64 slot)
{
    static const std::vector<SlotCases> table = Build();
    if (slot < 0 || slot >= static_cast<qint64>(table.size())) return nullptr;
    return &table[static_cast<size_t>(slot)];
}

// Does nothing for a slot without cases, or when no case matches.
void UseItem(SceneServices& services, qint64 slot)
{
    const SlotCases* slotCases = CasesOfSlot(slot);
    if (!slotCases) return;
    for (const ItemCase& c : slotCases->cases) {
        if (!Holds(services, c.when)) continue;
        Run(services, c.actions);
        // Stops after the first match unless the slot runs every case that matches.
        if (!slotCases->everyCase) return;
    }
}

QString TooSlowLine()
{
    return QString::fromUtf8("You were too slow \u2014 the second alien swung around and finished you off.");
}

// The death sequence when the fight timer runs out: health 0, scene 0, the Death timer started
// once and the fight timer stopped.
const Actions& AlienFightbackActions()
{
    static const Actions actions = {StopMusic(),
                                    Sound(4),
                                    GoTo(0),
                                    HealthSet(0),
                                    Redraw(),
                                    StartOnce(FightTimer::Death),
                                    Stop(FightTimer::AlienFightback)};
    return actions;
}

void AlienFightback(SceneServices& services) { Run(services, AlienFightbackActions()); }

// Draws the line that TooSlowLine returns.
void DeathLine(SceneServices& services) { services.DrawSpeech(TooSlowLine(), 0); }

} // namespace Story
