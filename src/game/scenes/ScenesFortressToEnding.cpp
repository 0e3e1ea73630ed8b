// Places 29 to 32, the fortress, and the last places: the security room, the
// guards' room, the escape craft and the ending.
#include "game/scenes/DispatchChain.h"
#include "game/scenes/KeyColours.h"

namespace Story {

namespace {

// Shared lines: the unknown-device text is said both by the device and by the power box while
// saveKnowElectric is false. The electrocution text ends each of the four deadly switches.
const char* const kUnknownDevice = "I'll leave that unfamiliar device alone.";
const char* const kElectrocuted = "Electrocuted. Well, that was bright.";

// A death in the fortress: it sets the scene to 0 itself, so the check after
// the click adds no second line.
Actions Death(Actions lines)
{
    // The order is sound 4, scene 0, health 0, then redraw, so the death scene is drawn before the
    // caller's lines are appended and spoken. Because SceneID is already 0 when the click ends,
    // DeathCheck returns at once.
    Actions actions = {Sound(4), GoTo(0), HealthSet(0), Redraw()};
    actions.insert(actions.end(), lines.begin(), lines.end());
    return actions;
}

Actions SecurityDisplay()
{
    // A fresh action list is built on each call, so the two terminal branches each own their copy.
    return {SayTwo("A terminal with a security display.", "Its text is in a script I can't read.")};
}

// Each branch pairs the scene ids that share it with its steps. Branches holding only Always steps
// act on any click in the scene, such as a single line or a GoTo with Redraw that sends the player
// straight on. Actions in a branch wait until a click lands in its scene: reaching the boarding
// scene by a click leaves the credits music, the 850 points and the move to the about scene for
// the next click there.
std::vector<Branch> Build()
{
    // The fortress door traces as follows. With robots active, the player dies. With robots
    // disabled but the door not corroded, the clip line is said. With both done, the player enters
    // 30001. In this table, the red switch is the only action that sets saveCutPower and
    // saveAlienMoved. Once it has run, leaving by the way out is deadly, while the meeting room
    // and the guards' room open up. The switch's IsFalse guard keeps its 50 points to a single
    // award. The key-card map is tested only while slot 5 lacks the card, so the card cannot be
    // taken or scored twice.
    return {
        // Place 29: outside the fortress. The robots are tested before the clip.
        {{29001},
         {MapRows(29101,
                  {
                      On(kBlue, "the wall", {Say("A tall concrete wall. No way over it.")}),
                      On(kGreen, "the robots", {Say("Robots. They seem to guard the place.")}),
                      On(kRed, "the door",
                         {If({IsFalse(&GameState::saveBotsDisabled)},
                             Death({SayTwo("The robots destroyed me the moment I touched the door.",
                                           "I should have been more careful.")}),
                             {If({IsFalse(&GameState::saveCorrodedDoor)}, {Say("The door is jammed by a metal clip.")},
                                 {GoTo(30001), Redraw()})})}),
                  })}},
        {{29002, 29004}, {Always({Say("Desert as far as the eye can see.")})}},
        {{29003},
         {MapRows(29103,
                  {
                      On(kBlack, "the craft", {GoTo(21002), Redraw(), Say("Back in the village.")}),
                  })}},

        // Place 30: inside the fortress.
        {{30001},
         {MapRows(30101,
                  {
                      On(kBlack, "the meeting room",
                         {If({IsFalse(&GameState::saveCutPower)}, {Say("Voices inside. Better not go in.")},
                             {GoTo(32001), Redraw()})}),
                  })}},
        {{30002}, {MapRows(30102, {On(kBlack, "the power room", {GoTo(31002), Redraw()})})}},
        {{30003},
         {MapRows(30103,
                  {
                      On(kBlack, "the way out",
                         {If({IsFalse(&GameState::saveCutPower)}, {GoTo(29001), Redraw()},
                             Death({Say("The officials gunned me down outside.")}))}),
                  })}},
        {{30004},
         {MapRows(30104,
                  {
                      On(kCyan, "the display", {Say("An alien display in a script I can't read.")}),
                      On(kGreen, "the model", {Say("A model of a spacecraft.")}),
                      On(kBlue, "the picture", {Say("Is that meant to be a mountain?")}),
                      On(kRed, "the sphere", {Say("An elongated sphere. It reminds me of a planet back home.")}),
                      On(kMagenta, "the console", {Say("No time for playing with consoles.")}),
                      On(kYellow, "the doors", {GoTo(30201), Redraw()}),
                  })}},
        {{30201},
         {MapRows(30301,
                  {
                      On(kRed, "the locked door", {Say("That door won't open.")}),
                      On(kGreen, "the security room", {GoTo(-1002), Redraw()}),
                      On(kBlue, "the guards' room",
                         {If({IsTrue(&GameState::saveAlienMoved)}, {GoTo(-2004), Redraw()},
                             Death({SayTwo("Two officials were waiting in this room", "and gladly killed me.")}))}),
                  })}},

        // Place 31: the power room.
        {{31001}, {MapRows(31101, {On(kBlack, "the canisters", {Say("Empty canisters are of no use.")})})}},
        {{31002},
         {MapRows(31102,
                  {
                      On(kBlue, "the device", {Say(kUnknownDevice)}),
                      On(kRed, "the power box",
                         {If({IsTrue(&GameState::saveKnowElectric)},
                             {GoTo(31202), Redraw(), Say("That's the power box from the library reading!")},
                             {Say(kUnknownDevice)})}),
                  })}},
        {{31003},
         {MapRows(31103,
                  {
                      On(kRed, "the cabinet", {Say("A locked cabinet of some kind.")}),
                      On(kBlue, "the cupboard", {Say("The cleaning cupboard won't open.")}),
                  })}},
        {{31004},
         {MapRows(31104,
                  {
                      On(kRed, "the way out", {GoTo(30002), Redraw()}),
                      On(kGreen, "the power core", {Say("The central power core. Best left alone.")}),
                      On(kBlue, "touch the core", Death({Say("Touching a power core of that voltage was madness.")})),
                  })}},
        {{31202},
         {MapRows(31302,
                  {
                      On(kGreen, "switch", Death({Say(kElectrocuted)})),
                      On(kBlue, "switch", Death({Say(kElectrocuted)})),
                      On(kCyan, "switch", Death({Say(kElectrocuted)})),
                      On(kYellow, "switch", Death({Say(kElectrocuted)})),
                      On(kMagenta, "switch", {Say("Nothing happens.")}),
                      On(kRed, "switch",
                         {If({IsFalse(&GameState::saveCutPower)},
                             {GoTo(31402), Redraw(), Set(&GameState::saveCutPower), Set(&GameState::saveAlienMoved),
                              Score(50), RedrawToolbar()},
                             {Say("There's no power left to cut.")})}),
                  })}},
        {{31402}, {Always({GoTo(31202), Redraw()})}},

        // Place 32: the meeting room, where the key card lies; the card is
        // tested after the room in the same click.
        {{32001},
         {MapRows(
              32101,
              {
                  On(kBlack, "the room",
                     {SayTwo("This must be the officials' council room.", "I wonder how long their meetings last.")}),
              }),
          When({Not(Holds(5, "Key Card"))}, {MapRows(602,
                                                     {
                                                         On(kBlack, "take the key card",
                                                            {Put(5, "Key Card"), Score(25), RedrawToolbar(), Redraw(),
                                                             Say("A key card. Surely for some lock.")}),
                                                     })})}},
        {{32003}, {MapRows(32103, {On(kBlack, "the way out", {GoTo(30001), Redraw()})})}},

        // Place -1: the security room.
        {{-1001}, {MapRows(-1101, {On(kBlack, "the terminal", SecurityDisplay())})}},
        {{-1002},
         {MapRowsElse(
             -1102,
             {
                 On(kBlack, "the officer", Death({Say("I disturbed the officer, and he shot me on the spot.")})),
             },
             {Say("He would catch me before I got to the consoles.")})}},
        {{-1003}, {MapRows(-1103, {On(kBlack, "the terminal", SecurityDisplay())})}},
        {{-1004}, {MapRows(-1104, {On(kBlack, "the way out", {GoTo(30201), Redraw()})})}},
        {{-1202},
         {MapRows(-1302,
                  {
                      On(kRed, "the consoles",
                         {If({IsTrue(&GameState::saveCutPower)},
                             {Say("The screens show the base empty, but for two aliens across the hall.")},
                             {SayTwo("So I was being watched. What else does this console show?",
                                     "The screens count fifty aliens below, and two across the hall.")})}),
                      On(kGreen, "the officer", {Say("No regrets about him.")}),
                  })}},

        // Place -2: the guards' room.
        {{-2002}, {Always({GoTo(30201), Redraw()})}},
        {{-2004}, {Always({Say("The guards block the way, and they would see me.")})}},
        {{-2204}, {Always({Say("The second guard must go down too!")})}},
        {{-2304},
         {MapRows(-2404,
                  {
                      On(kBlack, "the guards", {Say("Some welcome these aliens give.")}),
                      On(kRed, "the vortex",
                         {SayTwo("Going through now would be unwise. Home has to wait",
                                 "until the vortex here is closed.")}),
                      On(kGreen, "the view", {Say("The view looks like Earth.")}),
                      On(kBlue, "the door", {GoTo(-2504), Redraw()}),
                  })}},
        {{-2504}, {Always({GoTo(-2304), Redraw()})}},
        {{-2604}, {Always({GoTo(-3002), Redraw()})}},

        // Place -3: the escape craft.
        {{-3001}, {Always({Say("The craft to my right is the way out.")})}},
        {{-3002}, {MapRows(-3102, {On(kBlack, "board the craft", {GoTo(-3210), Redraw()})})}},
        {{-3003}, {Always({Say("So long, governor. Give my regards to nobody.")})}},
        {{-3004}, {Always({Say("Time to reach the craft is running out!")})}},

        // The ending.
        {{-3210}, {Always({Music("Credits.mp3"), Score(850), RedrawToolbar(), GoTo(-4010), Redraw()})}},
        {{-4010}, {Always({ShowAbout()})}},
    };
}

} // namespace

// Built once on the first call and kept for the program's life. Pointers returned by RowsOfMap
// into this table therefore stay valid.
const std::vector<Branch>& FortressToEnding()
{
    // A function-local static is initialised only once in C++, even when first reached from
    // several threads.
    static const std::vector<Branch> table = Build();
    return table;
}

} // namespace Story
