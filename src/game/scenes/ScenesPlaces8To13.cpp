// Places 8 to 13: the computer room, the mug and the dispenser, the platform
// with the vortex console, the gun and its bullets, the control room and the
// governor's room with the dialogue and the fight.
#include "game/scenes/DispatchChain.h"
#include "game/scenes/KeyColours.h"

namespace Story {

namespace {

// The reply of the computer rows in 8002 and 8004; only 8001 opens the working screen.
const char* const kDeadViewer = "It's some sort of computer, but its viewer won't come on.";
// The row label shared by the exits of 8003 and 9004, which both play sound 1 and lead to 5001.
const char* const kDoorOut = "back to the hall";

// A press of a console button: its letter joins the code, with a beep and nothing else.
Row Letter(KeyColour key, const char* letter)
{
    // The label reads "button " plus the letter, e.g. "button r". Nothing here checks the code: it
    // is compared only when the enter row of 10201 runs, and a wrong entry is cleared there.
    return On(key, (QStringLiteral("button ") + QString::fromUtf8(letter)).toUtf8().constData(),
              {AppendVortexCode(letter), Sound(2)});
}

// The governor's dialogue: the line that the count of lines said so far
// selects, counted on; once every line is said, nothing.
Action Dialogue(std::vector<Actions> lines)
{
    // A seed for the loop. The first pass, for the last line, discards it by giving its If an
    // empty else, so with no lines at all this empty If is what comes back.
    Action chain = If({}, {});
    // Walks the lines backwards so each If can wrap the chain of those after it. The index is
    // signed so the loop stops after 0, rather than wrapping as an unsigned count would.
    for (qint64 step = static_cast<qint64>(lines.size()) - 1; step >= 0; --step) {
        // A copy of this line's actions, so the prefix below can be added to it.
        Actions said = lines[static_cast<size_t>(step)];
        // The counter moves on first, so each said line leaves the count one higher: a count of 3
        // says the fourth line and leaves 4.
        said.insert(said.begin(), ClickAdd(1));
        // Matches only the count equal to this index. Any other count falls into the else, which
        // holds the tests for later lines. For the last line the else is empty, so a count past
        // the end says nothing.
        chain = If({ClickIs(step)}, std::move(said),
                   step + 1 < static_cast<qint64>(lines.size()) ? Actions{chain} : Actions{});
    }
    // The outermost test is ClickIs(0). With the count set to 0 in 12011, nine talk clicks say the
    // nine lines in order, and the ninth sets saveFightingTvar, after which the talk row no longer
    // reaches the chain.
    return chain;
}

// Killed by the governor: there was nothing to fight back with.
Actions Killed(const char* line) { return {StopMusic(), Sound(4), GoTo(0), HealthSet(0), Redraw(), Say(line)}; }

// Each Branch lists scene numbers with the handlers for a click there. In 8001 the score test
// comes before Set(saveWatchedMovie), so the first visit to the computer earns 30 and the flag
// blocks the points on later visits; with the two reversed the flag would be set before it is read
// and no score would ever be given. In 11013 the bullets row is live only while slot 3 holds the
// plain gun.
std::vector<Branch> Build()
{
    // The vortex console compares the typed letters only on enter. A match moves to 10301 with 50
    // points, and a miss clears the entry. In the governor's fight row, after the challenge, an
    // empty slot 3 or an unloaded gun ends in Killed, while the loaded gun only gets the line
    // urging its use.
    return {
        // Place 8: the computer room.
        {{8001},
         {MapRows(8101,
                  {
                      On(kBlack, "the computer",
                         {GoTo(8201), Redraw(),
                          If({IsFalse(&GameState::saveWatchedMovie)},
                             {SayTwo("This looks like some kind of computer system.",
                                     "Strange: somebody is still logged in."),
                              Score(30), RedrawToolbar()}),
                          Set(&GameState::saveWatchedMovie)}),
                  })}},
        {{8002}, {MapRows(8102, {On(kBlack, "the computer", {Say(kDeadViewer)})})}},
        {{8003}, {MapRows(8103, {On(kBlack, kDoorOut, {Sound(1), GoTo(5001), Redraw()})})}},
        {{8004}, {MapRows(8104, {On(kBlack, "the computer", {Say(kDeadViewer)})})}},
        {{8201},
         {MapRows(8801,
                  {
                      On(kRed, "page 1", {Sound(2), GoTo(8301)}),
                      On(kGreen, "page 2", {Sound(2), GoTo(8401)}),
                      On(kBlack, "page 3", {Sound(2), GoTo(8501)}),
                      On(kYellow, "page 4", {Sound(2), GoTo(8601)}),
                      On(kMagenta, "page 5", {Sound(2), GoTo(8701)}),
                      On(kWhite, "log off", {GoTo(8001)}),
                  }),
          Always({Redraw()})}},
        {{8301, 8401, 8501, 8601, 8701}, {Always({GoTo(8201), Sound(2), Redraw()})}},

        // Place 9: the mug and the dispenser. The panel is tested in the
        // same click as the mug, with the mug just taken.
        {{9002},
         {When({Not(Holds(2, "Empty Mug")), Not(Holds(2, "Filled Mug"))},
               {MapRows(302,
                        {
                            On(kBlack, "take the mug",
                               {Put(2, "Empty Mug"), Redraw(), Say("An empty mug. Worth keeping for later."), Score(25),
                                RedrawToolbar()}),
                        })}),
          MapRows(
              9102,
              {
                  On(kBlack, "the panel",
                     {If({Holds(2, "Empty Mug")},
                         {Sound(7), Put(2, "Filled Mug"), Redraw(),
                          SayTwo("(pushes some buttons)", "To my amazement the mug fills with something like water.")},
                         {If({Holds(2, "Filled Mug")},
                             {Say("The device is no use to me now: the mug is already full.")},
                             {If({SlotEmpty(2)},
                                 {Say("Some sort of control panel. What it controls, I can't tell.")})})})}),
              })}},
        {{9004}, {MapRows(9104, {On(kBlack, kDoorOut, {Sound(1), GoTo(5001), Redraw()})})}},

        // Place 10: the platform and the vortex console.
        {{10001},
         {MapRows(10101,
                  {
                      On(kBlack, "the console",
                         {GoTo(10201), Redraw(),
                          SayTwo("This must be where the power stations are shut down.",
                                 "If only the code would come back to me.")}),
                  })}},
        {{10002}, {MapRows(10102, {On(kBlack, "the screen", {Say("A display screen, and no way to switch it on.")})})}},
        {{10003},
         {MapRows(10103,
                  {
                      On(kBlack, "the teleporter", {Sound(11), GoTo(7004), Redraw(), Say("Back in the storage room.")}),
                  })}},
        {{10004},
         {MapRows(10104,
                  {
                      On(kBlack, "the boxes", {SayTwo("Yet more empty boxes.", "As many as a port's freight yard.")}),
                  })}},
        {{10201},
         {MapRows(
             10401,
             {
                 Letter(kRed, "r"),
                 Letter(kYellow, "y"),
                 Letter(kGreen, "g"),
                 Letter(kCyan, "L"),
                 Letter(kBlue, "b"),
                 Letter(kMagenta, "v"),
                 On(kOrange, "clear", {ClearVortexCode(), Sound(2)}),
                 On(kWhite, "enter",
                    {If({VortexCodeIs("bbggyybbgg")}, {Sound(11), GoTo(10301), Score(50), RedrawToolbar(), Redraw()},
                        {Sound(2), Say("Nothing happened. The terminal has been reset for another try."),
                         ClearVortexCode()})}),
             })}},
        {{10301},
         {Always({Music("Spooky.mp3"), GoTo(11011), Redraw(),
                  SayTwo("Lost again, and the compass is spinning.",
                         "I must hurry to the vortex control room before the shutdown.")})}},

        // Place 11: the gun and the bullets, each tested after the room in the same click.
        {{11011},
         {MapRows(11111,
                  {
                      On(kBlack, "the passage",
                         {Sound(1), GoTo(12011), Redraw(), Say("This seems to be where the vortex is controlled.")}),
                  })}},
        {{11013},
         {MapRows(11113, {On(kBlack, "the room", {Say("Hurry: find the vortex control room and stop the vortex.")})}),
          When({Not(Holds(3, "Gun")), Not(Holds(3, "Loaded Gun"))},
               {MapRows(402,
                        {
                            On(kBlack, "take the gun",
                               {Put(3, "Gun"), Score(25), RedrawToolbar(), Redraw(),
                                SayTwo("A black handgun. Worth taking.", "I may need to defend myself later.")}),
                        })}),
          When({Holds(3, "Gun")},
               {MapRows(502,
                        {
                            On(kBlack, "take the bullets",
                               {Put(3, "Loaded Gun"), Redraw(), Say("Bullets! Now the gun can be loaded."), Score(5),
                                RedrawToolbar()}),
                        })})}},

        // Place 12: the control room.
        {{12011}, {Always({GoTo(13011), Redraw(), ClickSet(0), Says("Alien", "Who are you? Answer me!")})}},
        {{12013}, {Always({Say("I'm stuck here. There's no way back.")})}},

        // Place 13: the governor's room. Each area is one test of the same
        // click; the dialogue answers only until it ends in the challenge,
        // the fight area only after it.
        {{13011},
         {MapRows(
             13111,
             {
                 On(kRed, "talk",
                    {If({IsFalse(&GameState::saveFightingTvar)},
                        {Dialogue({
                            {Say("You: I am Lt. Marek Dunholt of a US nuclear submarine.")},
                            {Says("Alien", "How did you get into this secure area?")},
                            {Say("You: That's my business. And I have read your mission objectives.")},
                            {Says("Alien", "Then you must know me. I am governor T'Var.")},
                            {SaysTwo("T'var: You are too late to stop us.",
                                     "Our preparations are more than ninety percent done.")},
                            {Says("T'var", "Conquering your planet will take only a few hours.")},
                            {Say("You: You won't get away with this.")},
                            {SaysTwo("T'var: One man against millions of our soldiers?", "I think not.")},
                            {Say("You: Prepare to die, governor."), Music("Action.mp3"),
                             Set(&GameState::saveFightingTvar)},
                        })})}),
                 On(kBlue, "the governor", {Say("He stands between me and the vortex.")}),
                 On(kGreen, "fight",
                    {If({IsTrue(&GameState::saveFightingTvar)},
                        {If({SlotEmpty(3)}, Killed("Killed. There was no weapon to fight back with."),
                            {If({Holds(3, "Gun")}, Killed("Killed. The gun had no bullets."),
                                {If({Holds(3, "Loaded Gun")},
                                    {Say("(thinking) A weapon is for defending myself. I should use it.")})})})})}),
             })}},
        {{13211}, {MapRows(13311, {On(kBlack, "onwards", {Sound(12), GoTo(13411), Redraw()})})}},
        {{13411}, {MapRows(13511, {On(kBlack, "through the vortex", {GoTo(14003), Music("Dunes.mp3"), Redraw()})})}},
    };
}

} // namespace

// Returns a reference to the one shared table for places 8 to 13.
const std::vector<Branch>& Places8To13()
{
    // A function-local static, so Build runs once, on the first call, with initialisation that
    // C++11 makes thread-safe.
    static const std::vector<Branch> table = Build();
    // Valid until static destruction at program exit.
    return table;
}

} // namespace Story
