#include "game/scenes/DispatchChain.h"

#include <algorithm>

namespace Story {

namespace {

constexpr bool M = true;  // the branch loads its scene map
constexpr bool N = false; // no map: any click

std::vector<ChainEntry> Build()
{
    const std::vector<std::pair<std::vector<qint64>, bool>> chain = {
        // The title scene.
        {{2}, N},
        // The introduction and places 1 to 7.
        {{3}, M}, {{1001}, M}, {{1002}, M}, {{1003}, M}, {{1004}, M}, {{2001}, M}, {{2002}, M}, {{2003}, M},
        {{2004}, M}, {{3001}, M}, {{3002}, M}, {{3003}, N}, {{3004}, N}, {{4004}, M}, {{5001}, M}, {{5003}, M},
        {{6002}, N}, {{7004}, M},
        // Places 8 to 13.
        {{8001}, M}, {{8002}, M}, {{8003}, M}, {{8004}, M}, {{8201}, M}, {{8301, 8401, 8501, 8601, 8701}, N},
        {{9002}, M}, {{9004}, M}, {{10001}, M}, {{10002}, M}, {{10003}, M}, {{10004}, M}, {{10201}, M},
        {{10301}, N}, {{11011}, M}, {{11013}, M}, {{12011}, N}, {{12013}, N}, {{13011}, M}, {{13211}, M},
        {{13411}, M},
        // Places 14 to 20.
        {{14001}, M}, {{14002}, M}, {{14003}, M}, {{14004}, M}, {{15001}, M}, {{16001}, M}, {{17001}, M},
        {{18001}, M}, {{19001}, N}, {{19201}, N}, {{19301}, N}, {{19411}, M}, {{20001}, M}, {{20002}, M},
        {{20003}, M}, {{20004}, M},
        // The kiosk.
        {{-21001}, M}, {{-22001, -23001, -24001, -25001, -26001, -27001, -28001, -29001, -20001}, N},
        // Places 21 and 22.
        {{21001}, M}, {{21002}, M}, {{21003}, M}, {{21004}, M}, {{21202}, M}, {{21411}, M}, {{22003}, M},
        // Places 23 to 28.
        {{23001}, M}, {{23002}, M}, {{23003}, M}, {{23004}, M}, {{24001}, M}, {{24002}, M}, {{24003}, M},
        {{24004}, M}, {{25001}, M}, {{25002}, M}, {{25003}, M}, {{25004}, M}, {{26001}, M}, {{26002}, N},
        {{26003}, M}, {{26004}, M}, {{27001}, M}, {{27002}, M}, {{27003}, M}, {{27004}, M}, {{27204}, N},
        {{28001}, M}, {{28002}, M}, {{28003}, M},
        // Places 29 to 32.
        {{29001}, M}, {{29002, 29004}, N}, {{29003}, M}, {{30001}, M}, {{30002}, M}, {{30003}, M}, {{30004}, M},
        {{30201}, M}, {{31001}, M}, {{31002}, M}, {{31003}, M}, {{31004}, M}, {{31202}, M}, {{31402}, N},
        {{32001}, M}, {{32003}, M},
        // The guards, the fight, the escape and the ending.
        {{-1001}, M}, {{-1002}, M}, {{-1003}, M}, {{-1004}, M}, {{-1202}, M}, {{-2002}, N}, {{-2004}, N},
        {{-2204}, N}, {{-2304}, M}, {{-2504}, N}, {{-2604}, N}, {{-3001}, N}, {{-3002}, M}, {{-3003}, N},
        {{-3004}, N}, {{-3210}, N}, {{-4010}, N},
    };
    std::vector<ChainEntry> entries;
    for (const auto& [ids, hasMap] : chain)
        entries.push_back(ChainEntry{ids, hasMap, hasMap ? MapIdFor(ids.front()) : 0});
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
    if (!entry) return nullptr;
    for (const std::vector<Branch>* table : WrittenTables())
        for (const Branch& branch : *table)
            if (branch.ids == entry->ids) return &branch;
    return nullptr;
}

} // namespace Story
