// Places 23 to 28, the rooms off the city hub: the planted hall, the room of
// pipes, the laboratory, the building with two doors, its control room and
// the delivery room. A sample of the compound can be taken in two of them.
#include "game/scenes/DispatchChain.h"
#include "game/scenes/KeyColours.h"

namespace Story {

namespace {

// Shared by the sprinkler rows of all four planted-hall views, 23001 to 23004.
const char* const kWatering = "Perhaps it's there to water the plants.";
// Spoken by the piping rows of 24001, 24003 and 24004; 24002 has only the way back.
const char* const kPiping = "Piping along the wall. A water supply, most likely.";
// The reply of the controls rows in the three control-room views 27001, 27002 and 27003.
const char* const kControls = "These controls are best left alone.";
// Said after the move to 28001, both from the click-anywhere view 26002 and from the room-across
// row of 26004, so the line belongs to the new room.
const char* const kAcross = "Time to look at the room across the building.";

// The sample of the compound: taken only once the kiosk has told what it is,
// and again after each use has spent it.
Action Melchite(Actions take)
{
    // The take actions run only while slot 4 lacks Melchite and saveKnowLiquid is set, a flag the
    // kiosk's page 5 sets through Learn. Otherwise an empty slot gets the line about an unknown
    // substance, and a held sample gets the refusal whatever the flag. The test is on the slot and
    // not on a taken-before flag, so each fresh take after the sample is spent scores its 15
    // points again.
    return If({Not(Holds(4, "Melchite")), IsTrue(&GameState::saveKnowLiquid)}, std::move(take),
              {If({Not(Holds(4, "Melchite"))}, {Say("A green substance I can't identify. I'll leave it alone.")},
                  {Say("I already have a sample.")})});
}

// The closing speech shared by the take rows of 23001 and 25001; each caller puts it last, after
// the item is placed and the view redrawn.
Action TakeLine() { return SayTwo("This is the poison I read about in the library.", "Some of it comes with me."); }

// Each Branch lists scene numbers with the handlers for a click there. Two views have no map at
// all: any click in 26002 moves to the room across, and any click in the close-up 27204 returns to
// 27004, which is the only way out of it.
std::vector<Branch> Build()
{
    // The exits close the loops with the hub: the back-to-the-city rows of 23002, 25003 and 26003
    // all lead to 19411. 24002 returns to the hall at 23002, and the delivery room's way out at
    // 28003 goes to 26001.
    return {
        // Place 23: the planted hall.
        {{23001},
         {MapRows(23101,
                  {
                      On(kGreen, "the terminal", {Say("The terminal is best left alone.")}),
                      On(kRed, "the sprinklers", {Say(kWatering)}),
                      On(kBlue, "the green substance",
                         {Melchite({Put(4, "Melchite"), Score(15), RedrawToolbar(), Redraw(), TakeLine()})}),
                  })}},
        {{23002},
         {MapRows(23102,
                  {
                      On(kGreen, "back to the city", {GoTo(19411), Redraw()}),
                      On(kRed, "the sprinklers", {Say(kWatering)}),
                      On(kBlue, "the plants", {Say("The plants seem to be made of metal.")}),
                  })}},
        {{23003},
         {MapRows(23103,
                  {
                      On(kGreen, "the hot pipe", {Say("Aaah! My hand is scorched."), HealthMinus(5), RedrawHealth()}),
                      On(kRed, "the sprinklers", {Say(kWatering)}),
                      On(kBlue, "the next room", {GoTo(24004), Redraw()}),
                  })}},
        {{23004},
         {MapRows(23104,
                  {
                      On(kRed, "the soil", {Say("This soil has colours I've never seen in soil.")}),
                      On(kBlue, "the sprinklers", {Say(kWatering)}),
                  })}},

        // Place 24: pipes and moss.
        {{24001},
         {MapRows(24101,
                  {
                      On(kGreen, "the piping", {Say(kPiping)}),
                      On(kRed, "the hot spot", {Say("Ow! That's burning hot."), HealthMinus(5), RedrawHealth()}),
                      On(kBlue, "the blocks", {Say("Heavy cylindrical blocks fill a corner.")}),
                  })}},
        {{24002}, {MapRows(24102, {On(kBlack, "back to the hall", {GoTo(23002), Redraw()})})}},
        {{24003},
         {MapRows(24103,
                  {
                      On(kBlue, "the piping", {Say(kPiping)}),
                      On(kRed, "the moss", {SayTwo("Moss overgrows the floor and the wall.", "Hands off it.")}),
                  })}},
        {{24004}, {MapRows(24104, {On(kBlack, "the piping", {Say(kPiping)})})}},

        // Place 25: the laboratory.
        {{25001},
         {MapRows(25101,
                  {
                      On(kBlack, "the blocks",
                         {SayTwo("Transparent blocks with liquid cores, and no labels.", "No use to me.")}),
                      On(kRed, "the red fluid", {Say("Some red fluid I can't identify. I'll leave it.")}),
                      On(kYellow, "the console",
                         {SayTwo("One more console. The library would have more to tell about", "it.")}),
                      On(kCyan, "the green substance",
                         {Melchite({Score(15), RedrawToolbar(), Put(4, "Melchite"), Redraw(), TakeLine()})}),
                  })}},
        {{25002}, {MapRows(25102, {On(kBlack, "the door", {Say("Locked.")})})}},
        {{25003}, {MapRows(25103, {On(kBlack, "back to the city", {GoTo(19411), Redraw()})})}},
        {{25004}, {MapRows(25104, {On(kBlack, "the pails", {Say("Pails of lab odds and ends. All useless here.")})})}},

        // Place 26: the building with two doors.
        {{26001}, {MapRows(26101, {On(kBlack, "the control room", {GoTo(27001), Redraw()})})}},
        {{26002}, {Always({GoTo(28001), Redraw(), Say(kAcross)})}},
        {{26003}, {MapRows(26103, {On(kBlack, "back to the city", {GoTo(19411), Redraw()})})}},
        {{26004},
         {MapRows(26104,
                  {
                      On(kWhite, "the room across", {GoTo(28001), Redraw(), Say(kAcross)}),
                      On(kBlack, "the control room", {GoTo(27001), Redraw()}),
                  })}},

        // Place 27: the control room.
        {{27001},
         {MapRows(27101,
                  {
                      On(kBlue, "the controls", {Say(kControls)}),
                      On(kRed, "the far room", {Say("I can't get to that room from here.")}),
                  })}},
        {{27002},
         {MapRows(27102,
                  {
                      On(kCyan, "the notice board", {Say("A notice board in an alien script I can't read.")}),
                      On(kRed, "the controls", {Say(kControls)}),
                  })}},
        {{27003},
         {MapRows(27103,
                  {
                      On(kRed, "the way out", {GoTo(26003), Redraw()}),
                      On(kBlue, "the controls", {Say(kControls)}),
                  })}},
        {{27004}, {MapRows(27104, {On(kBlack, "look closer", {GoTo(27204), Redraw()})})}},
        {{27204}, {Always({GoTo(27004), Redraw()})}},

        // Place 28: the delivery room.
        {{28001},
         {MapRows(28101,
                  {
                      On(kBlack, "the terminal", {Say("Whatever this terminal could show, the library holds too.")}),
                      On(kRed, "the courier box", {Say("An empty courier box, marked with a warning about Melchite.")}),
                      On(kGreen, "the cactus", {Say("A cactus. It doesn't belong here.")}),
                  })}},
        {{28002}, {MapRows(28102, {On(kBlack, "the crates", {Say("Another stack of empty metal crates.")})})}},
        {{28003}, {MapRows(28103, {On(kBlack, "the way out", {GoTo(26001), Redraw()})})}},
    };
}

} // namespace

// Returns a reference to the one shared table for places 23 to 28.
const std::vector<Branch>& Places23To28()
{
    // Built once, on the first call, by a function-local static whose initialisation C++11 makes
    // thread-safe.
    static const std::vector<Branch> table = Build();
    // Valid until static destruction at program exit.
    return table;
}

} // namespace Story
