// The puzzles of the story as the tables make them run: the vortex code, the
// engine code, the governor's dialogue, the kiosk's facts and the samples.
#include "StoryClicks.h"

#include <gtest/gtest.h>

using namespace Story;
using namespace StoryTest;

namespace {

// These colours are passed to ClickColour to choose which area of a scene's map the click lands
// on.
const QColor kBlack(0, 0, 0), kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kYellow(255, 255, 0),
    kMagenta(255, 0, 255), kCyan(0, 255, 255), kWhite(255, 255, 255), kOrange(255, 170, 0);

// The console's buttons by their letters.
QColor Button(QChar letter)
{
    // Maps each letter of a press string to its console button colour; any letter not listed, '='
    // included, falls to white, which the tests press as enter.
    switch (letter.unicode()) {
    case 'r': return kRed;
    case 'y': return kYellow;
    case 'g': return kGreen;
    case 'L': return kCyan;
    case 'b': return kBlue;
    case 'v': return kMagenta;
    case '-': return kOrange; // clear
    default: return kWhite;   // enter
    }
}

// The engine's parts by their digits; "h" is the hot part.
QColor Part(QChar digit)
{
    // Digits 1 to 6 index this array through digitValue() - 1, so '1' is cyan and '6' is yellow;
    // 'h' is handled before any indexing.
    const QColor parts[] = {kCyan, kRed, kBlue, kGreen, kMagenta, kYellow};
    return digit == 'h' ? kBlack : parts[digit.digitValue() - 1];
}

} // namespace

TEST(StoryPuzzles, TheVortexConsoleComparesTheWholeEntryOnEnter)
{
    // Each row presses buttons from 10201. Letters pile up in VortexShutdownCode, orange clears
    // them, and white compares the whole entry with bbggyybbgg. A match moves to 10301, keeps the
    // letters and scores 50. A mismatch stays, speaks once and empties the entry, as the stray r
    // and the empty entry show.
    const struct {
        const char* presses; // letters, "-" to clear, "=" to enter
        qint64 scene;
        const char* codeAfter;
        qint64 points;
    } cases[] = {
        {"=", 10201, "", 0},                        // an empty entry is a wrong one
        {"bbggyybbgg=", 10301, "bbggyybbgg", 50},   // the right code keeps its letters
        {"rbbggyybbgg=", 10201, "", 0},             // a stray letter in front spoils it
        {"r-bbggyybbgg=", 10301, "bbggyybbgg", 50}, // unless the entry was cleared first
        {"bbggyybbggL", 10201, "bbggyybbggL", 0},   // letters pile up without a limit until enter
    };
    for (const auto& c : cases) {
        StoryRecorder story;
        story.state.SceneID = 10201;
        // fromLatin1 turns the press string into one QChar per button press.
        for (QChar press : QString::fromLatin1(c.presses)) ClickColour(story, Button(press));
        EXPECT_EQ(story.state.SceneID, c.scene) << c.presses;
        EXPECT_EQ(story.state.VortexShutdownCode, c.codeAfter) << c.presses;
        EXPECT_EQ(story.state.saveIQPoints, 50 + c.points) << c.presses;
        // Only enter redraws or speaks.
        EXPECT_EQ(story.Only({"redraw"}).size(), c.scene == 10301 ? 1 : 0) << c.presses;
        // A wrong enter is a row that ends with '=' yet stays in 10201; only such rows expect a
        // line.
        const bool wrongEnter = QByteArray(c.presses).endsWith('=') && c.scene == 10201;
        EXPECT_EQ(story.lines.size(), wrongEnter ? 1 : 0) << c.presses;
    }
}

TEST(StoryPuzzles, TheEngineIsRepairedByTheWholeEntryAndBrokenByTheNextPart)
{
    // Each part clicked adds its digit to EngineCode. The entry 455225 fixes the engine, empties
    // the code, scores 35 and plays sounds 3 and 5. The hot part costs 8 health, 100 to 92, and
    // adds no digit. A ninth digit empties the entry, so 111111111 followed by the code still
    // works. On a running engine any part breaks it and starts a new entry; the hot part does not.
    const struct {
        const char* name;
        const char* clicks; // digits of parts, "h" for the hot part
        bool fixedBefore;
        bool fixed;
        const char* code;
        qint64 points, health;
        QStringList sounds; // of the last click
    } cases[] = {
        {"the code", "455225", false, true, "", 35, 100, {"sound 3", "sound 5"}},
        {"a hot part between the digits", "455h225", false, true, "", 35, 92, {"sound 3", "sound 5"}},
        {"a wrong first digit spoils the entry", "1455225", false, false, "1455225", 0, 100, {"sound 3"}},
        {"the ninth digit empties the entry", "111111111", false, false, "", 0, 100, {"sound 3"}},
        {"eight digits stand", "11111111", false, false, "11111111", 0, 100, {"sound 3"}},
        {"after a wrong nine, the code again", "111111111455225", false, true, "", 35, 100, {"sound 3", "sound 5"}},
        {"a part of a running engine breaks it", "1", true, false, "1", 0, 100, {"sound 6", "sound 3"}},
        {"part 6 beeps before it breaks it", "6", true, false, "6", 0, 100, {"sound 3", "sound 6"}},
        {"the hot part leaves a running engine running", "h", true, true, "", 0, 92, {}},
        {"broken and repaired again scores again", "111111111455225", true, true, "", 35, 100, {"sound 3", "sound 5"}},
    };
    for (const auto& c : cases) {
        StoryRecorder story;
        story.state.SceneID = 21202;
        story.state.saveCarFixed = c.fixedBefore;
        for (QChar click : QString::fromLatin1(c.clicks)) {
            // Events are cleared before each click, so the sounds checked belong to the last click
            // only.
            story.events.clear();
            ClickColour(story, Part(click));
        }
        EXPECT_EQ(story.state.saveCarFixed, c.fixed) << c.name;
        EXPECT_EQ(story.state.EngineCode, c.code) << c.name;
        EXPECT_EQ(story.state.saveIQPoints, 50 + c.points) << c.name;
        EXPECT_EQ(story.state.saveHealth, c.health) << c.name;
        // The order matters here: on a running engine, part 1 plays sound 6 then 3, while part 6
        // plays 3 then 6.
        EXPECT_EQ(story.Only({"sound"}), c.sounds) << c.name;
    }
    // The wrong-entry remark comes with the ninth digit only.
    StoryRecorder story;
    story.state.SceneID = 21202;
    // The first eight wrong digits stay silent; the one remark comes when the ninth digit empties
    // the entry.
    for (int i = 0; i < 9; ++i) ClickColour(story, Part('1'));
    EXPECT_EQ(story.lines.size(), 1);
}

TEST(StoryPuzzles, TheIgnitionAndTheWayIntoTheEngine)
{
    // A broken engine keeps the player in 21001 with one line. Once the engine is fixed, the first
    // trip from either view goes to 21411 and scores 15, and later trips go straight to 29003 for
    // nothing. The check after each click requires saveBeenFortress to be set whenever the engine
    // was fixed.
    const struct {
        const char* name;
        qint64 scene;
        QColor key;
        bool fixed, been;
        qint64 sceneAfter, points;
        int lines;
    } cases[] = {
        {"broken engine", 21001, kMagenta, false, false, 21001, 0, 1},
        {"the first trip", 21001, kMagenta, true, false, 21411, 15, 0},
        {"a later trip", 21001, kMagenta, true, true, 29003, 0, 0},
        {"the first trip from the other view", 21002, kYellow, true, false, 21411, 15, 0},
        {"a later trip from the other view", 21002, kYellow, true, true, 29003, 0, 0},
    };
    for (const auto& c : cases) {
        StoryRecorder story;
        story.state.SceneID = c.scene;
        story.state.saveCarFixed = c.fixed;
        story.state.saveBeenFortress = c.been;
        ClickColour(story, c.key);
        EXPECT_EQ(story.state.SceneID, c.sceneAfter) << c.name;
        EXPECT_EQ(story.state.saveIQPoints, 50 + c.points) << c.name;
        EXPECT_EQ(story.lines.size(), c.lines) << c.name;
        EXPECT_TRUE(story.state.saveBeenFortress || !c.fixed) << c.name;
    }
    // Each way into the close-up from the garage starts a fresh entry.
    for (const auto& [scene, key] : {std::pair{21001, kCyan}, std::pair{21002, kBlue}}) {
        StoryRecorder story;
        story.state.SceneID = scene;
        story.state.EngineCode = "4552";
        ClickColour(story, key);
        EXPECT_EQ(story.state.SceneID, 21202);
        EXPECT_EQ(story.state.EngineCode, "");
    }
}

TEST(StoryPuzzles, TheGovernorsDialogueTakesNineLinesThenTheFightArea)
{
    // Leaving 12011 resets Click from 7 to 0 and ends on the alien's question. Each red click then
    // adds one to Click and says one line; the ninth sets saveFightingTvar and plays Action.mp3.
    // Green is inert before that, blue always answers, and a tenth red is ignored.
    StoryRecorder story;
    story.state.SceneID = 12011;
    story.state.Click = 7;
    Click(story, 587, 383, 5, 5);
    ASSERT_EQ(story.state.SceneID, 13011);
    EXPECT_EQ(story.state.Click, 0);
    EXPECT_TRUE(story.lines.last().startsWith("Alien: "));

    ClickColour(story, kGreen); // the fight area is inert while they talk
    EXPECT_EQ(story.state.SceneID, 13011);
    for (int step = 1; step <= 9; ++step) {
        ClickColour(story, kRed);
        EXPECT_EQ(story.state.Click, step);
        EXPECT_EQ(story.state.saveFightingTvar, step == 9) << step;
    }
    EXPECT_EQ(story.lines.size(), 1 + 9);
    EXPECT_EQ(story.Only({"music"}), QStringList({"music Action.mp3"}));
    // The say1 events counted are the question plus five of the nine dialogue lines.
    EXPECT_EQ(story.Only({"say1"}).size(), 1 + 5) << "the alien's question, then five of the nine lines";
    ClickColour(story, kRed); // the tenth is inert
    EXPECT_EQ(story.state.Click, 9);
    EXPECT_EQ(story.lines.size(), 10);
    ClickColour(story, kBlue); // the governor answers in every state
    EXPECT_EQ(story.lines.size(), 11);
    story.state.saveItem[3] = "Loaded Gun";
    // Once the fight has begun, a loaded gun in slot 3 turns green into a hint line instead of a
    // move.
    ClickColour(story, kGreen); // armed: a hint to use the gun
    EXPECT_EQ(story.state.SceneID, 13011);
    EXPECT_EQ(story.lines.size(), 12);
}

TEST(StoryPuzzles, TheKioskTeachesEachFactOnceAndLogsClicksOnNoButton)
{
    StoryRecorder story;
    story.state.SceneID = -21001;
    // Two rounds visit both pages: magenta opens -26001 and cyan opens -27001, and any click
    // returns to -21001. Each fact is set and scored once at 15, so two rounds give 30 in all,
    // while every one of the 8 button and return clicks plays a sound.
    for (int visit = 0; visit < 2; ++visit) {
        ClickColour(story, kMagenta);
        ASSERT_EQ(story.state.SceneID, -26001);
        Click(story, 587, 383, 1, 1);
        ASSERT_EQ(story.state.SceneID, -21001);
        ClickColour(story, kCyan);
        ASSERT_EQ(story.state.SceneID, -27001);
        Click(story, 587, 383, 1, 1);
    }
    EXPECT_TRUE(story.state.saveKnowLiquid);
    EXPECT_TRUE(story.state.saveKnowElectric);
    EXPECT_EQ(story.state.saveIQPoints, 50 + 30);
    EXPECT_EQ(story.Only({"sound"}).size(), 8) << "every button and every return beeps";

    // Colours near the page keys, and an invalid colour, count as no button: the kiosk logs,
    // redraws -21001 and plays no sound.
    for (const QColor& miss : {QColor(0, 255, 150), QColor(255, 128, 0), QColor()}) {
        story.events.clear();
        ClickColour(story, miss);
        EXPECT_EQ(story.state.SceneID, -21001);
        EXPECT_EQ(story.Only({"log", "redraw", "sound"}), QStringList({"log Unknown Pixel Color", "redraw -21001"}));
    }
    // The exact keys do open pages, so the match is exact: 0,255,148 leads to -29001 where
    // 0,255,150 did not.
    for (const auto& [key, page] : {std::pair{QColor(0, 255, 148), -29001}, std::pair{QColor(255, 125, 0), -20001}}) {
        story.state.SceneID = -21001;
        ClickColour(story, key);
        EXPECT_EQ(story.state.SceneID, page);
    }
    story.state.SceneID = -21001;
    story.events.clear();
    // White leaves the kiosk for 20001 with no sound and no log.
    ClickColour(story, kWhite);
    EXPECT_EQ(story.state.SceneID, 20001);
    EXPECT_TRUE(story.Only({"sound", "log"}).isEmpty());
}

TEST(StoryPuzzles, TheSampleIsTakenOnlyOnceReadAboutAndAgainAfterEachUse)
{
    // Melchite goes into slot 4 at 23001 or 25001 only when saveKnowLiquid is set and the slot is
    // empty, and it then scores 15. Every row speaks exactly one line, whether or not the sample
    // is given.
    const struct {
        const char* name;
        qint64 scene;
        QColor key;
        bool know;
        const char* slot;
        const char* slotAfter;
        qint64 points;
    } cases[] = {
        {"hall, unread", 23001, kBlue, false, "", "", 0},
        {"hall, read", 23001, kBlue, true, "", "Melchite", 15},
        {"hall, already held", 23001, kBlue, true, "Melchite", "Melchite", 0},
        {"laboratory, unread", 25001, kCyan, false, "", "", 0},
        {"laboratory, read", 25001, kCyan, true, "", "Melchite", 15},
        {"laboratory, already held", 25001, kCyan, true, "Melchite", "Melchite", 0},
    };
    for (const auto& c : cases) {
        StoryRecorder story;
        story.state.SceneID = c.scene;
        story.state.saveKnowLiquid = c.know;
        story.state.saveItem[4] = c.slot;
        ClickColour(story, c.key);
        EXPECT_EQ(story.state.saveItem[4], c.slotAfter) << c.name;
        EXPECT_EQ(story.state.saveIQPoints, 50 + c.points) << c.name;
        EXPECT_EQ(story.lines.size(), 1) << c.name;
    }
}

// What the mug in slot 2 makes of the ooze, the fountain and the dispenser,
// whatever the slot holds: a mug of ooze hears nothing from the ooze, only an
// empty mug is filled, and a full one is refused with its own line.
TEST(StoryPuzzles, TheMugAtTheOozeTheFountainAndTheDispenserByWhatSlotTwoHolds)
{
    const struct {
        qint64 scene;
        QColor key;
        const char* held;
        const char* line; // the line said, "" for none
        const char* after;
    } cases[] = {
        {14002, kBlack, "Mug (Ooze)", "", "Mug (Ooze)"},
        {14003, kRed, "Mug (Ooze)", "", "Mug (Ooze)"},
        {14004, kBlack, "Mug (Ooze)", "", "Mug (Ooze)"},
        {14003, kRed, "Empty Mug", "The mug could carry", "Empty Mug"},
        {14002, kBlack, "Filled Mug", "There's nothing to carry", "Filled Mug"},
        {14004, kBlack, "", "There's nothing to carry", ""},
        {19411, kGreen, "Empty Mug", "I fill the mug", "Filled Mug"},
        {19411, kGreen, "Filled Mug", "The alien has gone", "Filled Mug"},
        {19411, kGreen, "Mug (Ooze)", "The alien has gone", "Mug (Ooze)"},
        {19411, kGreen, "", "The alien has gone", ""},
        {9002, kBlack, "Filled Mug", "The device is no use to me now", "Filled Mug"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE labels every failure in the row with the scene and what slot 2 held.
        SCOPED_TRACE(std::to_string(c.scene) + " " + c.held);
        StoryRecorder story;
        story.state.SceneID = c.scene;
        story.state.saveItem[2] = QString::fromUtf8(c.held);
        ClickColour(story, c.key);
        // An empty line string means no line is expected; otherwise only the start of the single
        // line is compared.
        if (*c.line) {
            ASSERT_EQ(story.lines.size(), 1);
            EXPECT_TRUE(story.lines[0].startsWith(QString::fromUtf8(c.line))) << story.lines[0].toStdString();
        } else {
            EXPECT_TRUE(story.lines.isEmpty()) << story.lines.join(" | ").toStdString();
        }
        EXPECT_EQ(story.state.saveItem[2], QString::fromUtf8(c.after));
        // None of these clicks changes the scene.
        EXPECT_EQ(story.state.SceneID, c.scene);
    }
}

// The computer's screen redraws after a click on no button, and stays.
TEST(StoryPuzzles, AClickOnNoButtonOfTheScreenRedrawsItAndStays)
{
    StoryRecorder story;
    story.state.SceneID = 8201;
    // An invalid QColor() lands on no button of 8201; the screen redraws, no line is spoken and
    // the scene stays.
    ClickColour(story, QColor());
    EXPECT_EQ(story.state.SceneID, 8201);
    EXPECT_TRUE(story.events.contains("redraw 8201")) << story.events.join(" | ").toStdString();
    EXPECT_TRUE(story.lines.isEmpty());
}
