#pragma once
// Clicks on scenes whose maps are one key colour all over, for the tests of
// the places' tables: what the player has done is set beforehand, the click
// lands anywhere.
#include "game/scenes/DispatchChain.h"
#include "game/scenes/SceneClick.h"
#include "game/scenes/StoryRecorder.h"

namespace StoryTest {

// Gives the map the colour all over; an invalid colour leaves it transparent.
inline void Paint(StoryRecorder& story, qint64 map, QColor key)
{
    story.pictures[map] = key.isValid() ? MapOf({{QRect(0, 0, 587, 383), key}}) : MapOf({});
}

// A click in the current scene with its own map one colour all over.
inline void ClickColour(StoryRecorder& story, QColor key)
{
    Paint(story, Story::MapIdFor(story.state.SceneID), key);
    Story::Click(story, 587, 383, 200, 200);
}

// The same click in the scene, made several times.
inline void ClickColours(StoryRecorder& story, std::initializer_list<QColor> keys)
{
    for (const QColor& key : keys) ClickColour(story, key);
}

} // namespace StoryTest
