#include "game/scenes/StoryScenes.h"

#include "game/scenes/DispatchChain.h"
#include "game/scenes/ItemUse.h"
#include "game/scenes/Turning.h"

#include <algorithm>
#include <vector>

namespace Story {

namespace {

std::set<qint64> Build()
{
    std::set<qint64> scenes;
    std::vector<qint64> unvisited;
    auto add = [&](qint64 id) {
        if (scenes.insert(id).second) unvisited.push_back(id);
    };
    auto addAll = [&](const std::vector<qint64>& ids) { std::for_each(ids.begin(), ids.end(), add); };

    add(0);
    add(2);
    for (const ChainEntry& entry : DispatchChain()) addAll(entry.ids);
    std::vector<qint64> goTos;
    for (const std::vector<Branch>* table : WrittenTables())
        for (const Branch& branch : *table) CollectGoTos(branch.steps, goTos);
    for (qint64 slot = 0; const SlotCases* cases = CasesOfSlot(slot); ++slot)
        for (const ItemCase& c : cases->cases) CollectGoTos(c.actions, goTos);
    CollectGoTos(AlienFightbackActions(), goTos);
    addAll(goTos);

    // Turning from every scene reached so far, until no new view turns up.
    const std::vector<qint64>& refused = TurnRefusals();
    while (!unvisited.empty()) {
        const qint64 scene = unvisited.back();
        unvisited.pop_back();
        for (TurnSide side : {TurnSide::Left, TurnSide::Right}) {
            if (std::find(refused.begin(), refused.end(), scene) == refused.end()) {
                add(SteppedView(scene, side));
            } else {
                std::vector<qint64> turned;
                CollectGoTos(RefusedTurn(scene, side), turned);
                addAll(turned);
            }
        }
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

} // namespace Story
