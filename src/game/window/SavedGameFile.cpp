/*
 * Converts the game state to and from the saved-game XML through one table that pairs each element
 * name with a member pointer of its kind. Write emits the table in order and then every inventory
 * slot. Read fills the first thirteen fields, then the inventory, then the remaining fields, and
 * clamps the result at the end. HoldsGame checks only SceneID, so a caller can reject a document
 * before anything is read.
 */
#include "game/window/SavedGameFile.h"

#include "core/XMLData.h"
#include "core/XMLExtension.h"
#include "game/scenes/StoryScenes.h"

namespace {

enum class Kind { Integer, Boolean, Text };

// One saved value: its element and where it lives in the state.
struct Field {
    const char* element;
    Kind kind;
    // Only the pointer that matches kind is set; the other two stay null and are never
    // dereferenced.
    qint64 GameState::*integer = nullptr;
    bool GameState::*flag = nullptr;
    QString GameState::*text = nullptr;
};

// Int, Flag and Text keep each table entry's kind and member pointer consistent.
constexpr Field Int(const char* name, qint64 GameState::*member)
{
    return {name, Kind::Integer, member, nullptr, nullptr};
}
constexpr Field Flag(const char* name, bool GameState::*member)
{
    return {name, Kind::Boolean, nullptr, member, nullptr};
}
constexpr Field Text(const char* name, QString GameState::*member)
{
    return {name, Kind::Text, nullptr, nullptr, member};
}

// The order of the file: the names sorted without regard to case.
const Field kFields[] = {
    Int("Click", &GameState::Click),
    Text("EngineCode", &GameState::EngineCode),
    Int("OozeClick", &GameState::OozeClick),
    Flag("saveAlienMoved", &GameState::saveAlienMoved),
    Flag("saveBeenFortress", &GameState::saveBeenFortress),
    Flag("saveBothKilled", &GameState::saveBothKilled),
    Flag("saveBotsDisabled", &GameState::saveBotsDisabled),
    Flag("saveCarFixed", &GameState::saveCarFixed),
    Flag("saveCorrodedDoor", &GameState::saveCorrodedDoor),
    Flag("saveCutPower", &GameState::saveCutPower),
    Flag("saveFightingTvar", &GameState::saveFightingTvar),
    Int("saveHealth", &GameState::saveHealth),
    Int("saveIQPoints", &GameState::saveIQPoints),
    Flag("saveKilledSecurity", &GameState::saveKilledSecurity),
    Flag("saveKnowElectric", &GameState::saveKnowElectric),
    Flag("saveKnowLiquid", &GameState::saveKnowLiquid),
    Flag("savePosioned", &GameState::savePosioned),
    Flag("saveUsedDevice", &GameState::saveUsedDevice),
    Flag("saveUsedTeleporter", &GameState::saveUsedTeleporter),
    Flag("saveWatchedMovie", &GameState::saveWatchedMovie),
    Int("SceneID", &GameState::SceneID),
    Int("TextSpeed", &GameState::TextSpeed),
    Text("VortexShutdownCode", &GameState::VortexShutdownCode),
};

// The reader takes elements 1 to 13, then the inventory, then the rest.
constexpr int kReadBeforeInventory = 13;

// Slot numbers are 0-based and element names are 1-based: slot 0 is "inventoryitem1" and slot 9 is
// "inventoryitem10".
QString InventoryElement(size_t slot) { return QStringLiteral("inventoryitem") + QString::number(slot + 1); }

// Reads one element into the member that the field points at, with 0, false or the empty text as
// the default for a missing element.
void ReadField(const XMLData& root, const Field& field, GameState& state)
{
    const QString name = QString::fromLatin1(field.element);
    switch (field.kind) {
    case Kind::Integer: state.*field.integer = root.GetInteger(name, 0); break;
    case Kind::Boolean: state.*field.flag = root.GetBoolean(name, false); break;
    case Kind::Text: state.*field.text = root.GetURLDecodedString(name, QString(), false); break;
    }
}

} // namespace

// Every table entry and every inventory slot is written, whatever its value, so the file always
// holds all elements.
XmlDocumentPtr SavedGameFile::Write(const GameState& state)
{
    XmlDocumentPtr doc = XmlDocument::Create();
    XmlNodePtr root = doc->AppendElement(QStringLiteral("gamedata"));
    for (const Field& field : kFields) {
        const QString name = QString::fromLatin1(field.element);
        switch (field.kind) {
        case Kind::Integer: XMLExtension::SetInteger(root, name, state.*field.integer); break;
        case Kind::Boolean: XMLExtension::SetBoolean(root, name, state.*field.flag); break;
        case Kind::Text: XMLExtension::SetString(root, name, state.*field.text, true); break;
        }
    }
    for (size_t i = 0; i < state.saveItem.size(); ++i)
        XMLExtension::SetString(root, InventoryElement(i), state.saveItem[i], true);
    return doc;
}

bool SavedGameFile::HoldsGame(const XMLData& root)
{
    bool number = false;
    // Surrounding spaces are trimmed before parsing, so " 1004 " counts; empty or non-numeric text
    // leaves number false, and the file is refused.
    const qint64 scene = root.GetRawString(QStringLiteral("SceneID"), QString()).trimmed().toLongLong(&number);
    return number && Story::IsStoryScene(scene);
}

void SavedGameFile::Read(const XMLData& root, GameState& state)
{
    int index = 0;
    // Indices 0 to 12 run from "Click" to "saveIQPoints" in the table.
    for (; index < kReadBeforeInventory; ++index) ReadField(root, kFields[index], state);
    for (size_t i = 0; i < state.saveItem.size(); ++i)
        state.saveItem[i] = root.GetURLDecodedString(InventoryElement(i), QString(), false);
    // The index carries on from 13, so this loop reads "saveKilledSecurity" through
    // "VortexShutdownCode".
    for (; index < int(std::size(kFields)); ++index) ReadField(root, kFields[index], state);
    // Clamping runs after every value is in, so the bounds apply to the whole loaded state.
    GameLimits::Clamp(state);
}
