/*
 * Gathers every scene id the game can reach. It starts from scenes 0 and 2, every id a
 * dispatch-chain entry names, and every go-to target in the written branch tables, in the item
 * cases of each slot and in the alien fightback actions. It then adds every view that turning
 * reaches from those, repeating until nothing new appears. StoryScenes builds this set once and
 * keeps it; IsStoryScene tests membership, and NextScenes lists the one-step neighbours of a scene
 * from its branch and its turns.
 */
#include "game/scenes/StoryScenes.h"

#include "game/scenes/DispatchChain.h"
#include "game/scenes/ItemUse.h"
#include "game/scenes/Turning.h"

#include <algorithm>
#include <vector>

namespace Story {

namespace {

// What turning either way reaches from the scene.
std::vector<qint64> TurnedScenes(qint64 scene)
{
    const std::vector<qint64>& refused = TurnRefusals();
    std::vector<qint64> turned;
    // For each side, either the plain step or, for a refused scene, only the go-to targets of its
    // override, so an override that only speaks or redraws adds nothing; 1001 gives 1002 to the
    // right and 1004 to the left.
    for (TurnSide side : {TurnSide::Left, TurnSide::Right}) {
        if (std::find(refused.begin(), refused.end(), scene) == refused.end())
            turned.push_back(SteppedView(scene, side));
        else
            CollectGoTos(RefusedTurn(scene, side), turned);
    }
    return turned;
}

std::set<qint64> Build()
{
    std::set<qint64> scenes;
    std::vector<qint64> unvisited;
    auto add = [&](qint64 id) {
        // insert().second is true only for an id not yet in the set, so each scene is queued once
        // and turned from once below.
        if (scenes.insert(id).second) unvisited.push_back(id);
    };
    auto addAll = [&](const std::vector<qint64>& ids) { std::for_each(ids.begin(), ids.end(), add); };

    add(0);
    add(2);
    for (const ChainEntry& entry : DispatchChain()) addAll(entry.ids);
    std::vector<qint64> goTos;
    for (const std::vector<Branch>* table : WrittenTables())
        for (const Branch& branch : *table) CollectGoTos(branch.steps, goTos);
    // The loop stops at the first slot for which CasesOfSlot returns null.
    for (qint64 slot = 0; const SlotCases* cases = CasesOfSlot(slot); ++slot)
        for (const ItemCase& c : cases->cases) CollectGoTos(c.actions, goTos);
    CollectGoTos(AlienFightbackActions(), goTos);
    addAll(goTos);

    // Turning from every scene reached so far, until no new view turns up.
    while (!unvisited.empty()) {
        // Taking from the back visits depth-first; the order does not change the final set.
        const qint64 scene = unvisited.back();
        unvisited.pop_back();
        addAll(TurnedScenes(scene));
    }
    return scenes;
}

} // namespace

const std::set<qint64>& StoryScenes()
{
    static const std::set<qint64> scenes = Build();
    return scenes;
}

bool IsStoryScene(qint64 sceneId) { return StoryScenes().count(sceneId) != 0; }

std::vector<qint64> NextScenes(qint64 sceneId)
{
    std::vector<qint64> next;
    if (const Branch* branch = FindBranch(sceneId)) CollectGoTos(branch->steps, next);
    for (qint64 turned : TurnedScenes(sceneId)) next.push_back(turned);
    std::vector<qint64> unique;
    for (qint64 scene : next)
        if (scene != sceneId && std::find(unique.begin(), unique.end(), scene) == unique.end()) unique.push_back(scene);
    return unique;
}

} // namespace Story
