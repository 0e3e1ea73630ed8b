// Saved games: the writer's decisions, the file's exact form, the round trip,
// and the reader's failure table (a saved game may come from anywhere).
#include "core/XMLData.h"
#include "game/scenes/StoryScenes.h"
#include "game/window/GameWindowKit.h"
#include "game/window/SavedGameFile.h"
#include "game/window/SavedGameReader.h"
#include "platform/runtime/Application.h"
#include "platform/xml/XmlDocument.h"
#include "support/FileSystemFakes.h"
#include "support/TemporaryFolderScope.h"
#include "support/UserChild.h"
#include "support/UserLocaleScope.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// These are the 23 scalar elements in the order the writer emits them, case-insensitively
// alphabetical. The ten inventory elements follow them in the file.
const char* const kOrder[] = {"Click",
                              "EngineCode",
                              "OozeClick",
                              "saveAlienMoved",
                              "saveBeenFortress",
                              "saveBothKilled",
                              "saveBotsDisabled",
                              "saveCarFixed",
                              "saveCorrodedDoor",
                              "saveCutPower",
                              "saveFightingTvar",
                              "saveHealth",
                              "saveIQPoints",
                              "saveKilledSecurity",
                              "saveKnowElectric",
                              "saveKnowLiquid",
                              "savePosioned",
                              "saveUsedDevice",
                              "saveUsedTeleporter",
                              "saveWatchedMovie",
                              "SceneID",
                              "TextSpeed",
                              "VortexShutdownCode"};

// The names and texts of the root's children, in order.
QList<QPair<QString, QString>> Elements(const QString& path, QString* rootName = nullptr)
{
    // Loads the file and optionally hands back the root's name. It pairs each child's name with
    // its first child's value, or an empty string when the element is empty.
    XmlDocumentPtr doc = XmlDocument::Load(std::make_shared<FolderItem>(path));
    XmlNodePtr root = doc->DocumentElement();
    if (rootName) *rootName = root->Name();
    QList<QPair<QString, QString>> elements;
    for (XmlNodePtr child = root->FirstChild(); child; child = child->NextSibling())
        elements << qMakePair(child->Name(), child->FirstChild() ? child->FirstChild()->Value() : QString());
    return elements;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT in a void helper only returns from this helper, so a failed open leaves the file
    // unwritten and the test fails later instead.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray GameData(const QByteArray& children, const QByteArray& root = "gamedata")
{
    // For example, GameData("<SceneID>4</SceneID>") gives <?xml
    // version="1.0"?><gamedata><SceneID>4</SceneID></gamedata>.
    return "<?xml version=\"1.0\"?><" + root + ">" + children + "</" + root + ">";
}

// The saved part of a window's state, for comparisons.
QString Describe(const GameState& s)
{
    // Positions joined by '|': 0 SceneID, 1 saveHealth, 2 saveIQPoints, 3 TextSpeed, 4 Click, 5
    // OozeClick, 6 EngineCode and 7 VortexShutdownCode. The ten items follow, then the fifteen
    // flags as T or F, and tests compare sections by these positions.
    QStringList parts;
    parts << QString::number(s.SceneID) << QString::number(s.saveHealth) << QString::number(s.saveIQPoints)
          << QString::number(s.TextSpeed) << QString::number(s.Click) << QString::number(s.OozeClick) << s.EngineCode
          << s.VortexShutdownCode;
    for (const QString& item : s.saveItem) parts << item;
    const bool flags[] = {s.saveWatchedMovie,   s.saveUsedDevice,   s.saveUsedTeleporter, s.saveFightingTvar,
                          s.saveCarFixed,       s.saveBeenFortress, s.savePosioned,       s.saveKnowLiquid,
                          s.saveKnowElectric,   s.saveBotsDisabled, s.saveCorrodedDoor,   s.saveCutPower,
                          s.saveKilledSecurity, s.saveAlienMoved,   s.saveBothKilled};
    for (bool f : flags) parts << (f ? "T" : "F");
    return parts.join('|');
}

} // namespace

class SavedGameTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        // Every saved-game test starts with the basic pictures, the splash music and an empty
        // temporary folder that goes away with the fixture.
        GameWindowTest::SetUp();
        AddBasicPictures();
        files.Bytes("Music/Splash.mp3", "ID3 splash");
        ASSERT_TRUE(folder.isValid());
    }
    QString Saved(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

TEST_F(SavedGameTest, ANewGameIsWrittenAsThirtyThreeElementsInTheirOrder)
{
    auto window = NewWindow();
    window->ResetForNewGame();
    // The queued answer is what the save dialog returns, so SaveDocument(false) with no file yet
    // asks once and writes there.
    host.DialogAnswers.push_back(Saved("new.qre"));
    window->SaveDocument(false);
    ASSERT_EQ(host.Dialogs.size(), 1u);
    EXPECT_EQ(host.Dialogs[0].Title, "Save Game");
    EXPECT_EQ(host.Dialogs[0].PromptText, "Save the current game state to a file.");
    EXPECT_EQ(host.Dialogs[0].SuggestedFileName, "Saved Game.qre");
    EXPECT_EQ(host.Dialogs[0].Filter, ".qre");

    QString rootName;
    const auto elements = Elements(Saved("new.qre"), &rootName);
    EXPECT_EQ(rootName, "gamedata");
    ASSERT_EQ(elements.size(), 33);
    // Only these eight of the 23 scalars carry a value in a new game. Every other element is a
    // flag written as False.
    QHash<QString, QString> expected = {{"Click", "0"},         {"EngineCode", ""},        {"OozeClick", "0"},
                                        {"saveHealth", "100"},  {"saveIQPoints", "50"},    {"SceneID", "2"},
                                        {"TextSpeed", "12000"}, {"VortexShutdownCode", ""}};
    for (int i = 0; i < 23; ++i) {
        EXPECT_EQ(elements[i].first, kOrder[i]);
        EXPECT_EQ(elements[i].second, expected.value(kOrder[i], "False")) << kOrder[i];
    }
    // Elements 23 to 32 are inventoryitem1 to inventoryitem10, all empty.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(elements[23 + i].first, "inventoryitem" + QString::number(i + 1));
        EXPECT_EQ(elements[23 + i].second, "");
    }
    ASSERT_TRUE(window->thisFile);
    EXPECT_EQ(window->thisFile->NativePath(), Saved("new.qre"));
}

TEST_F(SavedGameTest, EveryValueComesBackExactly)
{
    auto window = NewWindow();
    window->ResetForNewGame();
    // Values are chosen to stress the writer: a negative scene, a negative IQ, and an engine code
    // with +, =, & and %. The items include non-ASCII text, XML special characters and a lone
    // percent sign.
    window->SceneID = -21001;
    window->saveHealth = 37;
    window->saveIQPoints = -20;
    window->TextSpeed = 1500;
    window->Click = 3;
    window->OozeClick = 2;
    window->EngineCode = "4+4=8 & 100%";
    window->VortexShutdownCode = "bbgg yy";
    window->saveItem = {"Hammer",
                        "City Map",
                        "Mug (Ooze)",
                        QString::fromUtf8("K\u00e4se \u03a9 \xF0\x9F\x98\x80"),
                        "a+b%20c&d<e>\"f'",
                        "Key Card",
                        "",
                        "",
                        "",
                        "%"};
    window->saveCutPower = window->saveBothKilled = window->savePosioned = true;
    host.DialogAnswers.push_back(Saved("round.qre"));
    window->SaveDocument(true);
    const QString before = Describe(*window);

    const auto elements = Elements(Saved("round.qre"));
    EXPECT_EQ(elements[0], qMakePair(QString("Click"), QString("3")));
    EXPECT_EQ(elements[5], qMakePair(QString("saveBothKilled"), QString("True")));
    EXPECT_EQ(elements[11], qMakePair(QString("saveHealth"), QString("37")));
    EXPECT_EQ(elements[12], qMakePair(QString("saveIQPoints"), QString("-20")));
    EXPECT_EQ(elements[20], qMakePair(QString("SceneID"), QString("-21001")));
    EXPECT_FALSE(elements[1].second.contains('&')); // the texts are URL-encoded
    EXPECT_FALSE(elements[1].second.contains('+'));

    // Loading after a reset shows the values come from the file. Sections 0 to 4 (SceneID to
    // Click) and 6 onwards match, while section 5, OozeClick, is skipped.
    window->ResetForNewGame();
    SavedGameReader::OpenDocument(window->thisFile);
    EXPECT_EQ(Describe(*window).section('|', 0, 4), before.section('|', 0, 4));
    EXPECT_EQ(window->OozeClick, 0); // the redraw after loading
    EXPECT_EQ(Describe(*window).section('|', 6), before.section('|', 6));
    // Loading also sets CompassDir to North, shows the window and restarts the splash music.
    EXPECT_EQ(window->CompassDir, "North");
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(audio.Events.last(), "play Splash.mp3 repeat");
}

// A desktop with a decimal comma writes and reads the same file as any other.
TEST_F(SavedGameTest, ASaveUnderTheUserLocaleReadsTheSameEverywhere)
{
    auto window = NewWindow();
    // Under each decimal-comma locale the numbers are still written as plain digits (87, -20,
    // 1500), with no comma or grouping.
    for (const char* name : kDecimalCommaLocales) {
        SCOPED_TRACE(name);
        window->ResetForNewGame();
        window->saveHealth = 87;
        window->saveIQPoints = -20;
        window->TextSpeed = 1500;
        const QString path = Saved(QString::fromLatin1(name) + ".qre");
        {
            UserLocaleScope locale(name);
            ASSERT_TRUE(locale.Active()) << "tools/install-deps installs this locale";
            host.DialogAnswers.push_back(path);
            window->SaveDocument(true);
        }
        const auto elements = Elements(path);
        ASSERT_EQ(elements.size(), 33);
        EXPECT_EQ(elements[11], qMakePair(QString("saveHealth"), QString("87")));
        EXPECT_EQ(elements[12], qMakePair(QString("saveIQPoints"), QString("-20")));
        EXPECT_EQ(elements[21], qMakePair(QString("TextSpeed"), QString("1500")));

        window->ResetForNewGame();
        // This scope lasts to the end of the iteration, so OpenDocument reads under the same
        // locale that wrote.
        UserLocaleScope locale(name);
        SavedGameReader::OpenDocument(window->thisFile);
        EXPECT_EQ(window->saveHealth, 87);
        EXPECT_EQ(window->saveIQPoints, -20);
        EXPECT_EQ(window->TextSpeed, 1500);
    }
}

TEST_F(SavedGameTest, TheWriterAsksOnlyWhenItMust)
{
    auto window = NewWindow();
    window->ResetForNewGame();

    // SceneID 0 refuses to save, with a message and no dialog.
    window->SceneID = 0;
    window->SaveDocument(true);
    EXPECT_EQ(Messages(), QStringList({"You have died and cannot save your game!"}));
    EXPECT_TRUE(host.Dialogs.empty());
    window->SceneID = 2;

    // With no answer queued, the dialog returns nothing and thisFile stays null.
    window->SaveDocument(false); // no file yet: the dialog, cancelled
    EXPECT_EQ(host.Dialogs.size(), 1u);
    EXPECT_EQ(window->thisFile, nullptr);

    host.DialogAnswers.push_back(Saved("first.qre"));
    window->SaveDocument(false);
    EXPECT_EQ(host.Dialogs.size(), 2u);
    window->saveIQPoints = 75;
    // Once thisFile is set, SaveDocument(false) overwrites it silently, and element 12
    // (saveIQPoints) shows the new 75.
    window->SaveDocument(false); // to the same file, without asking
    EXPECT_EQ(host.Dialogs.size(), 2u);
    EXPECT_EQ(Elements(Saved("first.qre"))[12].second, "75");

    host.DialogAnswers.push_back(Saved("second.qre"));
    window->SaveDocument(true); // always asks
    EXPECT_EQ(host.Dialogs.size(), 3u);
    EXPECT_EQ(window->thisFile->NativePath(), Saved("second.qre"));

    // A save that fails keeps the file it had.
    host.DialogAnswers.push_back(Saved("no-such-folder/third.qre"));
    // The chosen folder does not exist, so writing fails and thisFile keeps second.qre. Messages
    // were never cleared, so the failure message joins the death message for a count of 2.
    window->SaveDocument(true);
    EXPECT_EQ(window->thisFile->NativePath(), Saved("second.qre"));
    EXPECT_EQ(Messages().size(), 2);

    EXPECT_FALSE(window->_FileSave_Action());
    EXPECT_FALSE(window->_FileSaveGameAs_Action());
}

// The temporary folder of a session that ended may have been cleaned away:
// the game saves all the same, and leaves nothing behind.
TEST_F(SavedGameTest, AGameSavesWhenTheTemporaryFolderIsGone)
{
    auto window = NewWindow();
    window->ResetForNewGame();
    // The scope makes the temporary folder missing during the save. Afterwards the chosen folder
    // holds only kept.qre, with no hidden or leftover files, and the missing folder is not
    // recreated.
    TemporaryFolderScope gone(TemporaryFolderScope::Kind::Missing);
    host.DialogAnswers.push_back(Saved("kept.qre"));
    window->SaveDocument(false);
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(Elements(Saved("kept.qre")).size(), 33);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"kept.qre"});
    EXPECT_FALSE(QFileInfo::exists(gone.Path()));
}

TEST_F(SavedGameTest, AFileThatHoldsNoGameLeavesTheRunningGameAsItWas)
{
    // empty, broken and text are not well-formed XML. The gamedata files below are well-formed but
    // fail on content: an unknown scene, a negative scene, no SceneID or a blank one, trailing
    // words, a nested SceneID, and a 23-digit number.
    WriteFile(Saved("empty.qre"), "");
    WriteFile(Saved("broken.qre"), "<gamedata><SceneID>4</gamedata>");
    WriteFile(Saved("text.qre"), "Just some words.");
    // Well-formed documents that hold no game of the story.
    WriteFile(Saved("page.qre"), "<!DOCTYPE html><html><head><title>Hi</title></head><body><p>Hello</p></body></html>");
    WriteFile(Saved("unknown.qre"), GameData("<SceneID>123456</SceneID><saveHealth>80</saveHealth>"));
    WriteFile(Saved("negative.qre"), GameData("<SceneID>-5</SceneID>"));
    WriteFile(Saved("noscene.qre"), GameData("<saveIQPoints>60</saveIQPoints><saveHealth>80</saveHealth>"));
    WriteFile(Saved("blank.qre"), GameData("<SceneID></SceneID><saveHealth>80</saveHealth>"));
    WriteFile(Saved("words.qre"), GameData("<SceneID>1004 and more</SceneID>"));
    WriteFile(Saved("deep.qre"), GameData("<save><SceneID>1004</SceneID></save>"));
    WriteFile(Saved("absurd.qre"), GameData("<SceneID>99999999999999999999999</SceneID>"));
    // A FIFO would block a plain open() for ever; a folder is no file either.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Saved("fifo.qre")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(Saved("folder.qre")));
    // A real game padded past the size limit is refused unread (no parse message).
    WriteFile(Saved("huge.qre"), GameData("<SceneID>4</SceneID>"));
    // huge.qre is one byte over kMaxSavedGameBytes, so it is refused by size alone and gets a
    // single message.
    ASSERT_TRUE(QFile::resize(Saved("huge.qre"), SavedGameReader::kMaxSavedGameBytes + 1));
    const QString noGame = "No game data existed in the file \"%1\".\n\nIt has not been loaded.";
    struct Case {
        const char* name; // empty: no file at all
        int messages;     // 2: the parse message comes first
        QString last;
    } cases[] = {
        {nullptr, 1, "Could not open game file due to low memory."},
        {"missing.qre", 1, noGame.arg("missing.qre")},
        {"empty.qre", 2, noGame.arg("empty.qre")},
        {"broken.qre", 2, noGame.arg("broken.qre")},
        {"text.qre", 2, noGame.arg("text.qre")},
        {"page.qre", 1, noGame.arg("page.qre")},
        {"unknown.qre", 1, noGame.arg("unknown.qre")},
        {"negative.qre", 1, noGame.arg("negative.qre")},
        {"noscene.qre", 1, noGame.arg("noscene.qre")},
        {"blank.qre", 1, noGame.arg("blank.qre")},
        {"words.qre", 1, noGame.arg("words.qre")},
        {"deep.qre", 1, noGame.arg("deep.qre")},
        {"absurd.qre", 1, noGame.arg("absurd.qre")},
        {"fifo.qre", 2, noGame.arg("fifo.qre")},
        {"folder.qre", 2, noGame.arg("folder.qre")},
        {"huge.qre", 1, "The file \"huge.qre\" is too large to be a saved game.\n\nIt has not been loaded."},
    };
    auto window = NewWindow();
    window->ResetForNewGame();
    window->saveItem[0] = "Hammer";
    const QString before = Describe(*window);
    // Messages are cleared for each case. After each one the state and thisFile are unchanged, and
    // after all of them no window was added and no music played.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "nil");
        host.PlainMessages.clear();
        SavedGameReader::OpenDocument(c.name ? std::make_shared<FolderItem>(Saved(c.name)) : nullptr);
        ASSERT_EQ(Messages().size(), c.messages);
        EXPECT_EQ(Messages().last(), c.last);
        if (c.messages == 2) {
            EXPECT_TRUE(Messages().first().startsWith("The file \"")) << Messages().first().toStdString();
        }
        EXPECT_EQ(Describe(*window), before);
        EXPECT_EQ(window->thisFile, nullptr);
    }
    EXPECT_EQ(Application::Current()->WindowCount(), 1);
    EXPECT_TRUE(audio.Events.isEmpty());
}

TEST_F(SavedGameTest, AFileThatGrowsPastTheLimitBeforeItIsReadIsRefused)
{
    // A real game when looked at; by the time it is opened (a link flipped,
    // another writer) the name holds far more than any game.
    WriteFile(Saved("growing.qre"), GameData("<SceneID>4</SceneID>"));
    // The hook runs at the Open step and returns 0, so the open goes ahead. Growing the file there
    // to 64 times the limit shows the size is checked on what was opened, not only beforehand.
    InjectedFileFaults grows([&](IOErrors::Step step, const QString& path) {
        if (step == IOErrors::Step::Open && path == Saved("growing.qre"))
            QFile::resize(path, 64 * SavedGameReader::kMaxSavedGameBytes);
        return 0;
    });
    auto window = NewWindow();
    window->ResetForNewGame();
    const QString before = Describe(*window);
    SavedGameReader::OpenDocument(std::make_shared<FolderItem>(Saved("growing.qre")));
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(Messages().last(),
              "The file \"growing.qre\" is too large to be a saved game.\n\nIt has not been loaded.");
    EXPECT_EQ(Describe(*window), before);
    EXPECT_EQ(window->thisFile, nullptr);
}

TEST_F(SavedGameTest, AGameIsOpenedThroughALinkOnlyWhereNobodyElseMayChangeIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    // A private game, a group's folder holding another user's link to it, and
    // a link of the player's own beside the game.
    const QString secret = Saved("private/game.qre");
    ASSERT_TRUE(QDir().mkpath(Saved("private")));
    ASSERT_TRUE(QDir().mkpath(Saved("group")));
    ::chmod(QFile::encodeName(Saved("private")).constData(), 0700);
    ::chown(QFile::encodeName(Saved("group")).constData(), 0, OrdinaryGroup());
    ::chmod(QFile::encodeName(Saved("group")).constData(), 02775);
    WriteFile(secret, GameData("<SceneID>4</SceneID><inventoryitem1>Secret</inventoryitem1>"));
    ASSERT_EQ(::symlink(QFile::encodeName(secret).constData(), QFile::encodeName(Saved("group/game.qre")).constData()),
              0);
    // The link inside group is given to AnotherUser(), so the player does not own it.
    ASSERT_EQ(::lchown(QFile::encodeName(Saved("group/game.qre")).constData(), AnotherUser(), gid_t(-1)), 0);
    // mine.qre is a relative link in the player's own folder, resolved from there to the private
    // game.
    ASSERT_EQ(::symlink("private/game.qre", QFile::encodeName(Saved("mine.qre")).constData()), 0);
    QStringList opened;
    // Every path reaching the Open step is recorded, to show what was actually read.
    InjectedFileFaults watch([&](IOErrors::Step step, const QString& path) {
        if (step == IOErrors::Step::Open) opened << path;
        return 0;
    });

    auto window = NewWindow();
    window->ResetForNewGame();
    const QString before = Describe(*window);
    SavedGameReader::OpenDocument(std::make_shared<FolderItem>(Saved("group/game.qre")));
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(Messages().last(), "A link in a folder that another user may change is not followed: "
                                     + Saved("group/game.qre") + "\n\nIt has not been loaded.");
    EXPECT_EQ(Describe(*window), before);
    EXPECT_EQ(window->thisFile, nullptr);
    EXPECT_EQ(opened, QStringList()) << "nothing is read through the refused link";

    // The player's own link is followed, so the secret item loads. The open step saw the target's
    // path, while thisFile keeps the link's path.
    SavedGameReader::OpenDocument(std::make_shared<FolderItem>(Saved("mine.qre")));
    EXPECT_EQ(window->saveItem[0], "Secret");
    ASSERT_TRUE(window->thisFile);
    EXPECT_EQ(window->thisFile->NativePath(), Saved("mine.qre")) << "a later save goes where the player chose";
    EXPECT_EQ(opened, QStringList{secret});
}

TEST_F(SavedGameTest, EveryGameTheWriterCanWriteIsReadBackWhateverItsRootIsCalled)
{
    // Each story scene is written from an otherwise default state and the root renamed by
    // replacing gamedata> in both tags. Each result must still count as a game, and more than 135
    // scenes must exist.
    ASSERT_GT(Story::StoryScenes().size(), 135u);
    for (const char* root : {"gamedata", "savegame"}) {
        for (const qint64 scene : Story::StoryScenes()) {
            GameState state;
            state.SceneID = scene;
            const QString written = SavedGameFile::Write(state)->ToString();
            const auto parsed = XMLData::CreateFromString(QString(written).replace("gamedata>", QString(root) + ">"),
                                                          false);
            ASSERT_TRUE(parsed->Exists());
            EXPECT_TRUE(SavedGameFile::HoldsGame(*parsed)) << root << " " << scene;
        }
    }
}

TEST_F(SavedGameTest, WhatAFileHoldsIsTakenWithinBounds)
{
    // This is 100000 characters, far beyond kTextLength, so the read must cut it.
    const QString longName = QString(100000, 'x');
    struct Case {
        const char* label;
        QByteArray children;
        QByteArray root;
        std::function<void(const wndMain&)> check;
    } cases[] = {
        {"another root", "<SceneID>1004</SceneID><saveHealth>80</saveHealth><inventoryitem1>Hammer</inventoryitem1>",
         "savegame",
         [](const wndMain& w) {
             EXPECT_EQ(w.SceneID, 1004);
             EXPECT_EQ(w.saveHealth, 80);
             EXPECT_EQ(w.saveItem[0], "Hammer");
         }},
        {"missing elements", "<saveIQPoints>60</saveIQPoints><SceneID>0</SceneID>", "gamedata",
         [](const wndMain& w) {
             // Absent elements read as zero, false or empty, not as new-game values: TextSpeed is
             // 0 rather than 12000 and saveHealth 0 rather than 100. SceneID 0 is accepted here.
             EXPECT_EQ(w.SceneID, 0);
             EXPECT_EQ(w.TextSpeed, 0);
             EXPECT_EQ(w.saveHealth, 0);
             EXPECT_EQ(w.saveIQPoints, 60);
             EXPECT_FALSE(w.saveCutPower);
             EXPECT_EQ(w.saveItem[0], "");
         }},
        {"absurd numbers",
         "<SceneID> 1004 </SceneID><saveHealth>-1e400</saveHealth><TextSpeed>1e30</TextSpeed>"
         "<Click>nan</Click><saveIQPoints>12abc</saveIQPoints><OozeClick>-9223372036854775808</OozeClick>",
         "gamedata",
         [](const wndMain& w) {
             // Spaces around the scene are trimmed. -1e400 clamps to -kNumberBound, 1e30 to
             // kTextSpeedMax, nan to 0, and 12abc keeps its leading 12.
             EXPECT_EQ(w.SceneID, 1004);
             EXPECT_EQ(w.saveHealth, -GameLimits::kNumberBound);
             EXPECT_EQ(w.TextSpeed, GameLimits::kTextSpeedMax);
             EXPECT_EQ(w.Click, 0);
             EXPECT_EQ(w.saveIQPoints, 12);
             EXPECT_EQ(w.OozeClick, 0); // read, then reset by the redraw
         }},
        {"negative text speed", "<SceneID>2</SceneID><TextSpeed>-1500</TextSpeed>", "gamedata",
         [](const wndMain& w) { EXPECT_EQ(w.TextSpeed, 0); }},
        {"flags and texts",
         "<saveCutPower>True</saveCutPower><saveAlienMoved>yes</saveAlienMoved><saveBothKilled>0</saveBothKilled>"
         "<EngineCode>%C3%28%8012</EngineCode><inventoryitem3>Mug%20(Ooze)</inventoryitem3>"
         "<inventoryitem11>Extra</inventoryitem11><SceneID>-2004</SceneID>",
         "gamedata",
         [](const wndMain& w) {
             // True and yes set a flag and 0 clears it. A bad percent sequence still keeps the
             // text after it, and %20 decodes to a space. inventoryitem11 has no slot and is
             // dropped, and SceneID -2004 loads.
             EXPECT_TRUE(w.saveCutPower);
             EXPECT_TRUE(w.saveAlienMoved);
             EXPECT_FALSE(w.saveBothKilled);
             EXPECT_TRUE(w.EngineCode.endsWith("12")) << w.EngineCode.toStdString();
             EXPECT_EQ(w.saveItem[2], "Mug (Ooze)");
             for (const QString& item : w.saveItem) EXPECT_NE(item, "Extra");
             EXPECT_EQ(w.SceneID, -2004);
         }},
        {"very long texts", "<inventoryitem1>" + longName.toLatin1() + "</inventoryitem1><SceneID>2</SceneID>",
         "gamedata", [](const wndMain& w) { EXPECT_EQ(w.saveItem[0].size(), GameLimits::kTextLength); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case reuses case.qre and the same window, so the count stays 1 and thisFile
        // follows each opened file.
        WriteFile(Saved("case.qre"), GameData(c.children, c.root));
        SavedGameReader::OpenDocument(std::make_shared<FolderItem>(Saved("case.qre")));
        ASSERT_EQ(Application::Current()->WindowCount(), 1);
        auto window = std::static_pointer_cast<wndMain>(Application::Current()->Window(0));
        c.check(*window);
        EXPECT_EQ(window->thisFile->NativePath(), Saved("case.qre"));
        ASSERT_TRUE(window->CurrentHealth);
    }
}

TEST_F(SavedGameTest, CommentsAheadOfTheRootAndSizesUpToTheLimitLoad)
{
    const QByteArray game = "<gamedata><SceneID>1004</SceneID><saveHealth>70</saveHealth></gamedata>";
    // The comment counts toward the size, then spaces pad the file to exactly kMaxSavedGameBytes,
    // one byte under huge.qre.
    QByteArray atLimit = "<!-- saved by hand -->" + game;
    atLimit += QByteArray(SavedGameReader::kMaxSavedGameBytes - atLimit.size(), ' ');
    const struct {
        const char* label;
        QByteArray bytes;
    } cases[] = {
        {"comment first", "<!-- x -->" + game},
        {"declaration, instruction and comments",
         "<?xml version=\"1.0\"?>\n<?editor saved?>\n<!-- a -->\n" + game + "<!-- z -->"},
        {"exactly at the size limit", atLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteFile(Saved("case.qre"), c.bytes);
        host.PlainMessages.clear();
        SavedGameReader::OpenDocument(std::make_shared<FolderItem>(Saved("case.qre")));
        // Success is judged by the absence of the no-game message and by the loaded scene and
        // health.
        EXPECT_FALSE(Messages().join(u'\n').contains("No game data")) << Messages().join(u'\n').toStdString();
        ASSERT_EQ(Application::Current()->WindowCount(), 1);
        auto window = std::static_pointer_cast<wndMain>(Application::Current()->Window(0));
        EXPECT_EQ(window->SceneID, 1004);
        EXPECT_EQ(window->saveHealth, 70);
    }
}

TEST_F(SavedGameTest, ASavedGameOpensIntoTheGameWindowThatIsOpen)
{
    WriteFile(Saved("a.qre"), GameData("<SceneID>1004</SceneID><saveHealth>90</saveHealth>"));
    SavedGameReader::OpenDocument(std::make_shared<FolderItem>(Saved("a.qre")));
    ASSERT_EQ(Application::Current()->WindowCount(), 1);
    auto first = std::static_pointer_cast<wndMain>(Application::Current()->Window(0));
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(first->saveHealth, 90);

    WriteFile(Saved("b.qre"), GameData("<SceneID>2</SceneID><saveHealth>40</saveHealth>"));
    // A speech line is drawn first to show it survives. The second open reuses the first window,
    // replaces its state and file, and stops the music before replaying it.
    first->DrawSpeech("Still here.", 0);
    SavedGameReader::OpenDocument(std::make_shared<FolderItem>(Saved("b.qre")));
    EXPECT_EQ(Application::Current()->WindowCount(), 1);
    EXPECT_EQ(first->saveHealth, 40);
    EXPECT_EQ(first->thisFile->Name(), "b.qre");
    EXPECT_TRUE(first->CurrentSpeech); // the strip is left as it was
    EXPECT_EQ(audio.Events, QStringList({"play Splash.mp3 repeat", "stop", "play Splash.mp3 repeat"}));
}
