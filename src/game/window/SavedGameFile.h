#pragma once
// The saved-game format: an XML document whose root "gamedata" holds one
// element per saved value, in a fixed order, and then the ten inventory slots
// "inventoryitem1" to "inventoryitem10". Numbers are written in plain decimal,
// flags as "True" or "False", texts URL-encoded.
#include "game/scenes/GameState.h"
#include "platform/xml/XmlDocument.h"

class XMLData;

namespace SavedGameFile {

// The document of the state.
XmlDocumentPtr Write(const GameState& state);

// Whether the root holds a game: its child "SceneID" holds a whole number
// (as the writer writes it) that is one of the story's scenes, the dead scene
// 0 among them. The root's own name plays no part.
bool HoldsGame(const XMLData& root);

// Reads the values that the root's children hold into the state, by element
// name; a missing element reads as 0, False or the empty text and elements of
// other names are ignored. Every value is brought within the game's bounds
// (see GameLimits), for a saved game may come from anywhere.
void Read(const XMLData& root, GameState& state);

} // namespace SavedGameFile
