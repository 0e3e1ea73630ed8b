#pragma once
// The order in which a click finds the branch of the current scene: 135 scene
// ids in 122 branches (a few branches serve several ids), each with the
// hot-spot map it loads or none, and the scene tables. The chain is read off
// the tables, in the order they are written.
#include "game/scenes/SceneTable.h"

#include <vector>

namespace Story {

struct ChainEntry {
    std::vector<qint64> ids;
    bool hasMap = true;             // False: the branch acts on any click
    qint64 map = 0;                 // the scene's hot-spot map when it has one
    const Branch* branch = nullptr; // the branch in the tables
};

const std::vector<ChainEntry>& DispatchChain();

// The hot-spot map of a scene: its id + 100 (- 100 for a negative id), with
// four scenes whose maps are numbered otherwise.
qint64 MapIdFor(qint64 sceneId);

// The entry whose ids hold the scene, or none.
const ChainEntry* FindEntry(qint64 sceneId);

// The scene tables, each branch under the ids of its entry.
const std::vector<const std::vector<Branch>*>& WrittenTables();

// The branch that the table gives for the scene, or none where the scene has no entry.
const Branch* FindBranch(qint64 sceneId);

// The tables, part by part of the story.
const std::vector<Branch>& TitleToPlace7();
const std::vector<Branch>& Places8To13();
const std::vector<Branch>& Places14To22();
const std::vector<Branch>& Places23To28();
const std::vector<Branch>& FortressToEnding();

} // namespace Story
