// Places 14 to 22: the ooze field, the desert, the rescue and the city hub,
// the building with the kiosk and its pages, the garage with the craft's
// engine, and the water works.
#include "game/scenes/DispatchChain.h"
#include "game/scenes/KeyColours.h"

namespace Story {

namespace {

// Spoken by the terminal rows of both 20002 and 20004, so one edit changes the reply in both
// views.
const char* const kUseTheTerminal = "The main terminal is the thing to use.";
// ToEngine says this on every entry to the close-up, whichever garage view the click came from.
const char* const kEngineLine = "The engine is an intricate machine.";

// What the ooze makes of the mug in slot 2; a mug of ooze hears nothing.
Action MugRule()
{
    // Slot 2 holding the empty mug gets the two hopeful lines. Otherwise the inner test stays
    // silent when slot 2 holds any other item, and only a filled mug or an empty slot fall through
    // to the line about having nothing to carry. The ooze views 14002, 14003 and 14004 all share
    // this rule, so a change here reaches each of them.
    return If({Holds(2, "Empty Mug")},
              {SayTwo("The mug could carry some of this liquid.", "It might prove useful later.")},
              {If({Not(Holds(2, "Filled Mug")), Not(SlotEmpty(2))}, {},
                  {Say("There's nothing to carry the green stuff in.")})});
}

// A kiosk button: the beep, then the page.
Row Page(KeyColour key, const char* label, qint64 page, Actions after = {})
{
    // The beep and the page change come before any extra actions, so Learn's flag, score and
    // toolbar redraw run after the page is already set; for page 5 that means Sound(2),
    // GoTo(-26001), then the saveKnowLiquid test.
    Actions actions = {Sound(2), GoTo(page)};
    // With the default empty after list nothing is appended, which leaves just the two actions for
    // the seven pages that teach nothing.
    actions.insert(actions.end(), after.begin(), after.end());
    return On(key, label, std::move(actions));
}

// A page that teaches a fact the story asks for later, worth points once.
Actions Learn(Flag flag) { return {If({IsFalse(flag)}, {Set(flag), Score(15), RedrawToolbar()})}; }

// Into the engine close-up from the garage, with a fresh entry.
Actions ToEngine() { return {GoTo(21202), Redraw(), Say(kEngineLine), ClearEngineCode()}; }

// The craft's ignition: nothing while the engine is broken, the first trip
// once, and afterwards straight to the fortress.
Actions Ignition()
{
    // Three cases by two flags. With saveCarFixed false only the starter lines play. The first run
    // with it true goes to 21411, sets saveBeenFortress and scores 15, and every later run with
    // the engine fixed jumps to 29003. Since 21411's only row also leads to 29003, the first trip
    // passes one extra view on the way, and the 15 points can't be earned twice.
    return {If({IsFalse(&GameState::saveCarFixed)}, {SayTwo("The starter does nothing.", "I suspect the engine.")},
               {If({IsFalse(&GameState::saveBeenFortress)},
                   {GoTo(21411), Redraw(), Set(&GameState::saveBeenFortress), Score(15), RedrawToolbar()},
                   {GoTo(29003), Redraw()})})};
}

// A click on a part of a running engine breaks it again and starts a new entry.
Action BreakRunningEngine()
{
    // Only a repaired engine reacts: the flag drops, the typed entry is emptied and sound 6 plays,
    // so the ignition goes back to the starter lines until the code is entered again. It runs
    // before AppendEngineCode in each part row, so the clicked digit starts the new entry; for
    // example, clicking part 3 on a running engine leaves the entry as just "3".
    return If({IsTrue(&GameState::saveCarFixed)}, {Clear(&GameState::saveCarFixed), ClearEngineCode(), Sound(6)});
}

// Builds the rows for parts 1 to 5, each breaking a running engine, then playing sound 3, then
// appending its digit. Part 6 is written out in the table with sound 3 before BreakRunningEngine,
// which changes only the order of the two sounds.
Row EnginePart(KeyColour key, const char* digit)
{
    // The label is "part " followed by the digit, so EnginePart(kRed, "2") yields "part 2"; the
    // bare digit string is what joins the engine entry.
    return On(key, (QStringLiteral("part ") + QString::fromUtf8(digit)).toUtf8().constData(),
              {BreakRunningEngine(), Sound(3), AppendEngineCode(digit)});
}

// Each Branch pairs one or more scene numbers with the handlers run for a click there. A list of
// ids can share one handler set, as the nine kiosk pages do: any click on them beeps and returns
// to the menu -21001. The handlers of a branch follow in order within the same click, so the
// engine close-up's Always check sees the digit its MapRows row has just appended.
std::vector<Branch> Build()
{
    // The desert drains health at each walk: 15 leaving 15001 and 30 leaving 16001. At 17001 the
    // test comes before any further loss, so health of 55 or less there kills, and anything above
    // costs 10 more; entering the desert at 100, for instance, leaves exactly 55 at that test. In
    // the engine close-up the entry is compared after each click. A match clears it, scores 35 and
    // sets saveCarFixed. An entry past EngineCodeLongerThan(8) while the engine is still broken is
    // cleared with the failure line.
    return {
        // Place 14: the ooze field.
        {{14001},
         {MapRows(
             14101,
             {
                 On(kMagenta, "the way ahead", {Say("A long, dry journey lies ahead.")}),
                 On(kRed, "the ooze", {Say("The ooze puddles give off too much heat to get close.")}),
                 On(kBlue, "into the desert",
                    {GoTo(15001), Redraw(), Say("A desert! How am I to find the far side of the vortex out here?")}),
             })}},
        {{14002}, {MapRows(14102, {On(kBlack, "the ooze", {MugRule()})})}},
        {{14003},
         {MapRows(14103,
                  {
                      On(kBlue, "the sky", {Say("A dark, brooding sky over a strange land.")}),
                      On(kYellow, "the liquid", {Say("A green liquid. It would pass for tar but for its colour.")}),
                      On(kMagenta, "the far ooze", {Say("The green liquid bars the way over there.")}),
                      On(kGreen, "the crust", {Say("A slimy material, almost like plastic.")}),
                      On(kRed, "the ooze", {MugRule()}),
                  })}},
        {{14004}, {MapRows(14104, {On(kBlack, "the ooze", {MugRule()})})}},

        // The desert: every step costs water.
        {{15001},
         {MapRows(
             15101,
             {
                 On(kBlack, "walk on", {GoTo(16001), HealthMinus(15), Redraw()}),
                 On(kWhite, "the sand", {Say("(wipes his brow) The heat is crushing, but I must save the water.")}),
             })}},
        {{16001},
         {MapRows(
             16101,
             {
                 On(kBlack, "walk on",
                    {GoTo(17001), HealthMinus(30), Redraw(), Say("(coughs) I'm too weak to go on without water.")}),
                 On(kWhite, "the sand", {Say("(coughs) This heat is fierce.")}),
             })}},
        {{17001},
         {MapRows(17101,
                  {
                      On(kBlack, "walk on",
                         {If({HealthAtMost(55)}, {Sound(4), GoTo(0), HealthSet(0), Redraw(), Say("Died of thirst.")},
                             {GoTo(18001), HealthMinus(10), Redraw(),
                              Say("That device looks like another vortex. I wonder...")})}),
                      On(kWhite, "the wreckage", {Say("Wreckage. Where could it have come from?")}),
                  })}},
        {{18001},
         {MapRows(
             18101,
             {
                 On(kBlue, "the view", {Say("A lovely view, but time is short.")}),
                 On(kCyan, "the debris", {Say("Debris, as if from an older teleporter.")}),
                 On(kBlack, "the sand", {Say("I am NOT going to eat the sand.")}),
                 On(kMagenta, "the device",
                    {Sound(11), GoTo(19001), EmptySlot(1), Redraw(),
                     SayTwo("Phew! That was some kind of desert rescue device. (a pause)", "Uh-oh. One of the aliens!"),
                     Score(15), RedrawToolbar()}),
             })}},

        // The city: the rescue, the map and the hub.
        {{19001}, {Always({GoTo(19201), Redraw()})}},
        {{19201},
         {Always({Music("Cityscape.mp3"), Put(1, "City Map"), GoTo(19301), Redraw(), Score(30), RedrawToolbar()})}},
        {{19301}, {Always({GoTo(19411), Redraw()})}},
        {{19411},
         {MapRows(19501,
                  {
                      On(kBlue, "the kiosk building", {GoTo(20001), Redraw()}),
                      On(kBlack, "the garage", {GoTo(21001), Redraw()}),
                      On(kMagenta, "the laboratory", {GoTo(25001), Redraw()}),
                      On(kYellow, "the planted hall", {GoTo(23002), Redraw()}),
                      On(kRed, "the two rooms", {GoTo(26001), Redraw()}),
                      On(kGreen, "the fountain",
                         {If({Holds(2, "Empty Mug")},
                             {Sound(7), Put(2, "Filled Mug"), Redraw(),
                              Say("I fill the mug and get away from the fountain quickly.")},
                             {Say("The alien has gone. There's no point going back there.")})}),
                      On(kCyan, "the water works", {GoTo(22003), Redraw()}),
                  })}},

        // Place 20: the building with the kiosk.
        {{20001}, {MapRows(20101, {On(kBlack, "the kiosk", {GoTo(-21001), Redraw()})})}},
        {{20002},
         {MapRows(20102,
                  {
                      On(kMagenta, "the terminal", {Say(kUseTheTerminal)}),
                      On(kYellow, "the devices", {Say("These devices are best left alone.")}),
                  })}},
        {{20003}, {MapRows(20103, {On(kBlack, "back to the city", {GoTo(19411), Redraw()})})}},
        {{20004}, {MapRows(20104, {On(kBlack, "the terminal", {Say(kUseTheTerminal)})})}},

        // The kiosk: the menu and its nine pages. The menu redraws after any
        // click, also one on no button.
        {{-21001},
         {MapRowsElse(-21101,
                      {
                          Page(kRed, "page 1", -22001),
                          Page(kBlue, "page 2", -23001),
                          Page(kGreen, "page 3", -24001),
                          Page(kYellow, "page 4", -25001),
                          Page(kMagenta, "page 5", -26001, Learn(&GameState::saveKnowLiquid)),
                          Page(kCyan, "page 6", -27001, Learn(&GameState::saveKnowElectric)),
                          Page(kBlack, "page 7", -28001),
                          Page(kSpring, "page 8", -29001),
                          Page(kAmber, "page 9", -20001),
                          On(kWhite, "leave", {GoTo(20001)}),
                      },
                      {DebugLog("Unknown Pixel Color")}),
          Always({Redraw()})}},
        {{-22001, -23001, -24001, -25001, -26001, -27001, -28001, -29001, -20001},
         {Always({GoTo(-21001), Sound(2), Redraw()})}},

        // Place 21: the garage.
        {{21001},
         {MapRows(21101,
                  {
                      On(kRed, "the tools", {Say("These tools wouldn't help.")}),
                      On(kYellow, "the object", {Say("What a strange object.")}),
                      On(kBlue, "more tools", {Say("Better leave the tools alone.")}),
                      On(kGreen, "the terminal", {Say("A computer terminal. Odd to find one here.")}),
                      On(kCyan, "the engine", ToEngine()),
                      On(kMagenta, "the ignition", Ignition()),
                  })}},
        {{21002},
         {MapRows(21102,
                  {
                      On(kBlue, "the engine", ToEngine()),
                      On(kYellow, "the ignition", Ignition()),
                      On(kGreen, "the crates", {Say("Crates of assorted spare parts. Hopeless to search.")}),
                  })}},
        {{21003},
         {MapRows(21103,
                  {
                      On(kRed, "back to the city", {GoTo(19411), Redraw()}),
                      On(kYellow, "the sleeve", {Say("A rubbery sleeve. Lagging for the pipe, maybe.")}),
                      On(kGreen, "the cans", {Say("Cans of fuel, it seems. I don't need any.")}),
                  })}},
        {{21004},
         {MapRows(21104,
                  {
                      On(kRed, "the machines", {Say("Alien beings and their odd machines.")}),
                      On(kYellow, "the oil", {Say("Cans of oil. Not wanted.")}),
                  })}},
        // The engine: the parts, then the whole entry compared on every click.
        {{21202},
         {MapRows(21302,
                  {
                      On(kBlack, "the hot part",
                         {Say("Ouch! Something hot burned my hand."), HealthMinus(8), RedrawHealth()}),
                      EnginePart(kCyan, "1"),
                      EnginePart(kRed, "2"),
                      EnginePart(kBlue, "3"),
                      EnginePart(kGreen, "4"),
                      EnginePart(kMagenta, "5"),
                      On(kYellow, "part 6", {Sound(3), BreakRunningEngine(), AppendEngineCode("6")}),
                  }),
          Always({If({EngineCodeIs("455225")},
                     {ClearEngineCode(), Sound(5), Set(&GameState::saveCarFixed), Score(35), RedrawToolbar(),
                      Say("Yes! The engine is repaired.")},
                     {If({EngineCodeLongerThan(8), IsFalse(&GameState::saveCarFixed)},
                         {ClearEngineCode(), Say("Argh! That didn't work.")})})})}},
        {{21411}, {MapRows(21511, {On(kBlack, "arrive", {GoTo(29003), Redraw()})})}},

        // Place 22: the water works.
        {{22003},
         {MapRows(
             22103,
             {
                 On(kBlue, "the equipment", {Say("Water treatment equipment, I'd say.")}),
                 On(kYellow, "the computer", {Say("Could that be a central computer?")}),
                 On(kRed, "the tanks",
                    {If({IsFalse(&GameState::savePosioned)}, {Say("Large water tanks that supply the neighbourhood.")},
                        {Say("The tanks are tainted already.")})}),
             })}},
    };
}

} // namespace

// Returns a reference to the one shared table for places 14 to 22.
const std::vector<Branch>& Places14To22()
{
    // A function-local static, so Build runs once, on the first call, with initialisation that
    // C++11 makes thread-safe; later calls reuse the finished vector.
    static const std::vector<Branch> table = Build();
    // The reference stays valid until static destruction at program exit.
    return table;
}

} // namespace Story
