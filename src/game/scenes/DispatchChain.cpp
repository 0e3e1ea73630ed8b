#include "game/scenes/DispatchChain.h"

#include <algorithm>

namespace Story {

namespace {

// The branches in the order the tables are written: a click finds the first
// whose ids hold the scene. A branch has a map when its steps load the scene's
// own; the maps of items it offers do not count.
std::vector<ChainEntry> Build()
{
    std::vector<ChainEntry> entries;
    for (const std::vector<Branch>* table : WrittenTables()) {
        for (const Branch& branch : *table) {
            const qint64 map = MapIdFor(branch.ids.front());
            const std::vector<qint64> maps = MapsOf(branch.steps);
            const bool hasMap = std::find(maps.begin(), maps.end(), map) != maps.end();
            entries.push_back(ChainEntry{branch.ids, hasMap, hasMap ? map : 0, &branch});
        }
    }
    return entries;
}

} // namespace

const std::vector<ChainEntry>& DispatchChain()
{
    static const std::vector<ChainEntry> chain = Build();
    return chain;
}

qint64 MapIdFor(qint64 sceneId)
{
    switch (sceneId) {
    case 3: return 3;
    case 8201: return 8801;
    case 10201: return 10401;
    case 19411: return 19501;
    default: return sceneId < 0 ? sceneId - 100 : sceneId + 100;
    }
}

const ChainEntry* FindEntry(qint64 sceneId)
{
    for (const ChainEntry& entry : DispatchChain())
        if (std::find(entry.ids.begin(), entry.ids.end(), sceneId) != entry.ids.end()) return &entry;
    return nullptr;
}

const std::vector<const std::vector<Branch>*>& WrittenTables()
{
    static const std::vector<const std::vector<Branch>*> tables = {&TitleToPlace7(), &Places8To13(), &Places14To22(),
                                                                   &Places23To28(), &FortressToEnding()};
    return tables;
}

const Branch* FindBranch(qint64 sceneId)
{
    const ChainEntry* entry = FindEntry(sceneId);
    return entry ? entry->branch : nullptr;
}

} // namespace Story
