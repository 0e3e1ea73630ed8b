// The title, the introduction and places 1 to 7: the beach of the wreck, the
// shore with the beam device, the shielded structures, the cave, and inside
// the base the hall, the empty room and the room of boxes.
#include "game/scenes/DispatchChain.h"
#include "game/scenes/KeyColours.h"

namespace Story {

namespace {

// Said at two views, the beach facing the mountain (1002) and the shore (2001), and used as the
// first of two lines in 2002.
const char* const kSphereLine = "A blue light circles slowly around the sphere on the mountain top.";
// Said for the sea at both shore views, 2001 and 2004.
const char* const kThirstLine = "Sea water won't do anything for my thirst.";
// Said for the crates in 7004, and also for the teleporter pad until saveWatchedMovie is set, so
// before then the pad answers like the crates around it.
const char* const kCratesLine = "Nothing in here but empty crates.";

// Each Branch pairs scene ids with the steps run for a click there. The last digit of a scene id
// is its view, which SteppedView in Turning.cpp cycles, so 1001 to 1004 are the four views of the
// beach. A view's hot-spot map id is its scene id plus 100 (1004 uses 1104, 5001 uses 5101); the
// title uses map 3, and the pickups use their own maps, 102 for the hammer and 202 for the device.
// Each colour names a region of that map.
std::vector<Branch> Build()
{
    // The route runs title 3 to the wreck 1004, the shore, the shield at 3001 and the cave 4004,
    // where the device goes into slot 1. Only with it does the entrance let the player into the
    // hall 5001. From the hall, doors lead to 7004, 8001, 6002 and 9002, and 5003 leads back out
    // to 3001. GoTo always comes before Redraw, so the redraw shows the new scene. Each pickup
    // Puts into a fixed slot, Scores, and calls RedrawToolbar, because the toolbar shows slot
    // names and the score. Its When(Not(Holds)) guard stops the 25 points repeating while the item
    // stays in that slot.
    return {
        // Title and introduction.
        {{2}, {Always({GoTo(3), Redraw()})}},
        {{3},
         {MapRows(3,
                  {
                      On(kBlack, "begin", {Music("Momar.mp3"), GoTo(1004), Redraw()}),
                  })}},

        // Place 1: the beach.
        {{1001},
         {MapRows(1101,
                  {
                      On(kBlack, "towards the structures", {GoTo(3001), Redraw()}),
                  })}},
        {{1002},
         {MapRows(1102,
                  {
                      On(kBlack, "the mountain", {Say("Climbing that mountain would get me nowhere.")}),
                      On(kRed, "the sphere", {Say(kSphereLine)}),
                  })}},
        {{1003},
         {MapRows(1103,
                  {
                      On(kBlack, "along the shore",
                         {GoTo(2003), Redraw(), Say("There's something odd over there. Worth a closer look.")}),
                  })}},
        {{1004},
         {MapRows(1104,
                  {
                      On(kRed, "the wreckage", {Say("The debris of my submarine is still warm.")}),
                      On(kBlack, "the sea",
                         {If({IsFalse(&GameState::saveWatchedMovie)},
                             {Say("No chance of swimming out of here. First I need to find out where I am and what is "
                                  "going on.")},
                             {Say("No time for paddling in the sea now.")})}),
                  }),
          // After the rows of the beach, whichever of them ran.
          When({Not(Holds(0, "Hammer"))},
               {MapRows(102,
                        {
                            On(kBlack, "take the hammer",
                               {Put(0, "Hammer"), Redraw(), Say("A hammer. That might come in handy."), Score(25),
                                RedrawToolbar()}),
                        })})}},

        // Place 2: the shore.
        {{2001},
         {MapRows(2101,
                  {
                      On(kRed, "the sea", {Say(kThirstLine)}),
                      On(kGreen, "the sphere", {Say(kSphereLine)}),
                      On(kBlue, "back to the wreck", {GoTo(1004), Redraw()}),
                  })}},
        {{2002},
         {MapRows(2102,
                  {
                      On(kBlack, "the far sphere",
                         {SayTwo(kSphereLine, "There must be another device like it over there.")}),
                  })}},
        {{2003},
         {MapRows(2103,
                  {
                      On(kRed, "the device", {Say("The device looks as if it were carved from obsidian.")}),
                      On(kBlue, "the beam",
                         {SayTwo("Better not touch a beam that could do anything to me.",
                                 "Danger comes with the job. Stupidity doesn't.")}),
                  })}},
        {{2004},
         {MapRows(2104,
                  {
                      On(kBlack, "the sea", {Say(kThirstLine)}),
                  })}},

        // Place 3: the shielded structures.
        {{3001},
         {MapRows(3101,
                  {
                      On(kBlack, "the entrance",
                         {If({Holds(1, "Alien Device")},
                             {Sound(1), GoTo(5001), Redraw(),
                              If({IsFalse(&GameState::saveUsedDevice)},
                                 {Say("Amazing! The alien device carried me right through the shield."),
                                  Set(&GameState::saveUsedDevice), Score(15), RedrawToolbar()})},
                             {Say("The entrance won't let me in.")})}),
                      On(kWhite, "the shield", {Say("An impassable shield keeps me away from the buildings.")}),
                  })}},
        {{3002},
         {MapRows(3102,
                  {
                      On(kBlack, "the cave", {GoTo(4004), Redraw(), Say("I think I've found something interesting.")}),
                  })}},
        {{3003}, {Always({GoTo(1004), Redraw()})}},
        {{3004}, {Always({Say("A fine view, but this is no time for sightseeing.")})}},

        // Place 4: the cave.
        {{4004},
         {MapRows(4104,
                  {
                      On(kBlack, "the way out", {GoTo(3002), Redraw()}),
                  }),
          // After the row of the cave, also when it has just taken the player out.
          When({Not(Holds(1, "Alien Device"))},
               {MapRows(202,
                        {
                            On(kBlack, "take the device",
                               {Put(1, "Alien Device"), Redraw(),
                                SayTwo("It looks like a prop from a science-fiction film,",
                                       "but it seems important, so it comes with me."),
                                Score(25), RedrawToolbar()}),
                        })})}},

        // Place 5: the hall of the base.
        {{5001},
         {MapRows(5101,
                  {
                      On(kCyan, "the lighting", {Say("I've never seen lighting like this.")}),
                      On(kBlack, "the machine", {Say("A patrol machine, dormant for now.")}),
                      On(kMagenta, "door: west room", {Sound(1), GoTo(7004), Redraw()}),
                      On(kYellow, "the structure", {Say("There is no way into this structure.")}),
                      On(kBlue, "door: computer room", {Sound(1), GoTo(8001), Redraw()}),
                      On(kRed, "door: east room", {Sound(1), GoTo(6002), Redraw(), Say("This room looks empty.")}),
                      On(kGreen, "door: dispenser room", {Sound(1), GoTo(9002), Redraw()}),
                  })}},
        {{5003},
         {MapRows(5103,
                  {
                      On(kBlack, "the way out", {Sound(1), GoTo(3001), Redraw()}),
                  })}},

        // Place 6: the empty room.
        {{6002}, {Always({Sound(1), GoTo(5001), Redraw(), Say("Staying here won't get me anywhere.")})}},

        // Place 7: the room of boxes.
        {{7004},
         {MapRows(7104,
                  {
                      On(kBlack, "the crates", {Say(kCratesLine)}),
                      On(kRed, "the teleporter pad",
                         {If({IsTrue(&GameState::saveWatchedMovie)},
                             {Sound(11), GoTo(10003), Redraw(),
                              If({IsFalse(&GameState::saveUsedTeleporter)},
                                 {Say("Whoa! I've been teleported onto this platform."),
                                  Set(&GameState::saveUsedTeleporter), Score(15), RedrawToolbar()})},
                             {Say(kCratesLine)})}),
                  })}},
    };
}

} // namespace

// Used by the flag-guarded rewards at 3001 and 7004 in the same way: IsFalse tests the flag and
// Set raises it, so the 15 points and the line come only once while the move itself happens every
// time. The table is built on the first call into a function-local static, which C++ initialises
// once even with concurrent callers. The returned reference stays valid until the program ends.
const std::vector<Branch>& TitleToPlace7()
{
    static const std::vector<Branch> table = Build();
    return table;
}

} // namespace Story
