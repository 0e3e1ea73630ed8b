#pragma once
// Using an inventory item in the current scene (a press on its slot), and the
// two fight timers' actions: the second guard's strike when the player is too
// slow, and the closing line two seconds later.
#include "game/scenes/SceneServices.h"

namespace Story {

// One case of a slot: when every condition holds, its actions run.
struct ItemCase {
    std::vector<Condition> when;
    Actions actions;
};

struct SlotCases {
    // True: every case whose conditions hold runs, one after the other;
    // otherwise the first that holds ends the press.
    bool everyCase = false;
    std::vector<ItemCase> cases;
};

// The cases of slots 0 to 5; none for any other slot.
const SlotCases* CasesOfSlot(qint64 slot);

void UseItem(SceneServices& services, qint64 slot);

// The fixed closing line of a player killed by the second guard.
QString TooSlowLine();

const Actions& AlienFightbackActions();
void AlienFightback(SceneServices& services);
void DeathLine(SceneServices& services);

} // namespace Story
