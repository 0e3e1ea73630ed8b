#pragma once
// The scenes of the story: every id the game itself can put into SceneID.
// A saved game must name one of them, for a scene outside the story has no
// picture and nothing to click.
#include <QtGlobal>

#include <set>
#include <vector>

namespace Story {

// The dead scene 0, the title and the introduction, every scene that a
// branch, an item or a fight timer goes to, and every view that turning
// reaches from any of them.
const std::set<qint64>& StoryScenes();

bool IsStoryScene(qint64 sceneId);

// The scenes one click or one turn can lead to from the scene, whatever the
// game state: the go-tos of its branch and what turning either way reaches.
std::vector<qint64> NextScenes(qint64 sceneId);

} // namespace Story
