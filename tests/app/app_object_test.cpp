/*
 * Checks the application object the fixture registers and what surrounds it. The object carries
 * fixed version numbers and package text, shares the main menu bar and has menu handlers for a set
 * list of names. The saved-game and any-file types can be reset to null and built again, and the
 * App accessor answers nullptr when nothing is registered and throws when an object of another
 * class is. The build moment is one instant in every time zone, and Help opens the manual on the
 * server the environment names.
 */
#include "app/App.h"
#include "app/CoreFileTypes.h"
#include "app/EarlyStartup.h"
#include "app/MenuBarMain.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Runtime.h"
#include "support/AppFixture.h"
#include "support/RecordingHost.h"
#include "support/TestRuntime.h"
#include "support/TimeZoneScope.h"

#include <gtest/gtest.h>

using AppObject = AppFixture;

TEST_F(AppObject, CarriesTheVersionData)
{
    class App* app = App();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->MajorVersion(), 2);
    EXPECT_EQ(app->MinorVersion(), 0);
    EXPECT_EQ(app->BugVersion(), 3);
    EXPECT_EQ(app->NonReleaseVersion(), 0);
    EXPECT_EQ(app->StageCode(), 3);
    // The short text matches the three numeric parts above joined by dots, 2, 0 and 3 giving
    // 2.0.3; the non-release number 0 does not appear in it.
    EXPECT_EQ(app->ShortVersion(), QStringLiteral("2.0.3"));
    EXPECT_EQ(app->PackageInfo(), QStringLiteral("Quillmere II 2.0.3"));
    EXPECT_FALSE(app->LongVersion().isEmpty());
    EXPECT_FALSE(app->QuitWithoutSaving);
}

TEST_F(AppObject, ShowsTheOneMenuBarAndHasTheHandlersRegistered)
{
    // The bar the application shows is the very object MenuBarMain hands out, compared as pointers
    // after the cast to the base type.
    EXPECT_EQ(App()->MenuBar(), std::static_pointer_cast<MenuBar>(MenuBarMain()));
    for (const char* name :
         {"EditPreferences", "WindowBringAlltoFront", "HelpCheckForUpdates", "HelpAbout", "HelpHelp", "MusicAbyss",
          "MusicAction", "MusicCityscape", "MusicCredits", "MusicStop", "MusicDunes", "MusicSpooky", "MusicMomar",
          "FileOpen", "FileNewGame", "HelpReleaseNotes", "HelpReportaBug"})
        EXPECT_TRUE(App()->HasMenuHandler(name)) << name;
    // Unlike every name in the list above, Quit has no handler of the application's own.
    EXPECT_FALSE(App()->HasMenuHandler("FileQuit"));
}

TEST_F(AppObject, FileTypesExistBeforeTheApplication)
{
    ASSERT_TRUE(CoreFileTypes::GameFile());
    // Two calls answer the same object, so the types are built once and then shared.
    EXPECT_EQ(CoreFileTypes::GameFile(), CoreFileTypes::GameFile());
    EXPECT_EQ(CoreFileTypes::GameFile()->Extensions, QStringLiteral(".qre"));
    // The filter is the type's name followed by its extension as a pattern in parentheses, so .qre
    // becomes *.qre.
    EXPECT_EQ(CoreFileTypes::GameFile()->DialogFilter(), QStringLiteral("Quillmere II Saved Game (*.qre)"));
}

TEST(AppAccessor, AnswersNoneBeforeRegistrationAndRefusesAnotherClass)
{
    EnsureTestRuntime();
    // With null registered, App() answers nullptr rather than throwing.
    RuntimeRegisterAppObject(nullptr);
    EXPECT_EQ(App(), nullptr);
    Application other;
    // A plain Application is not the program's own class, so App() throws IllegalCastException
    // instead of answering it.
    RuntimeRegisterAppObject(&other);
    EXPECT_THROW(App(), IllegalCastException);
    // Clearing the registration again keeps the foreign object from reaching later tests.
    RuntimeRegisterAppObject(nullptr);
}

// Parameterised over kTestTimeZones, so the test below runs once in each zone listed.
class BuildMoment : public InEveryTimeZone {};

TEST_P(BuildMoment, IsTheSameInstantInEveryTimeZone)
{
    // The seconds since 1970 and the UTC text must not move with the zone in force; only the
    // offset follows it.
    const DateTime moment = BuildDateTime(nullptr);
    EXPECT_EQ(moment.SecondsFrom1970(), 1628292041.0);
    EXPECT_EQ(moment.ToQDateTime().toUTC().toString(Qt::ISODate), QStringLiteral("2021-08-06T23:20:41Z"));
    // The offset is the current zone's offset at that same instant.
    EXPECT_EQ(moment.SecondsFromGMT(), TimeZone::Current().SecondsFromGMTAt(1628292041));
}

INSTANTIATE_TEST_SUITE_P(Zones, BuildMoment, ::testing::ValuesIn(kTestTimeZones));

TEST(FileTypes, AreNoneBeforeInitialisationAndCarryTheirFields)
{
    // After the reset both accessors answer nullptr until _Initialize builds the types again; the
    // closing reset leaves them null once more.
    CoreFileTypes::_ResetForTesting();
    EXPECT_EQ(CoreFileTypes::GameFile(), nullptr);
    EXPECT_EQ(CoreFileTypes::EveryFile(), nullptr);
    CoreFileTypes::_Initialize();
    const auto game = CoreFileTypes::GameFile();
    const auto any = CoreFileTypes::EveryFile();
    EXPECT_EQ(game->Name, QStringLiteral("Quillmere II Saved Game"));
    EXPECT_EQ(game->MacType, QStringLiteral("XML?"));
    EXPECT_EQ(game->MacCreator, QStringLiteral("BWQR"));
    EXPECT_EQ(game->UTI, QStringLiteral("com.halverstone.QuillmereII.saved-game"));
    EXPECT_TRUE(game->Imported);
    EXPECT_EQ(any->Name, QStringLiteral("special/any"));
    EXPECT_EQ(any->Extensions, QString());
    EXPECT_EQ(any->MacType, QStringLiteral("????"));
    EXPECT_EQ(any->MacCreator, QStringLiteral("????"));
    // With no extensions the pattern falls back to a bare *.
    EXPECT_EQ(any->DialogFilter(), QStringLiteral("special/any (*)"));
    CoreFileTypes::_ResetForTesting();
}

TEST_F(AppObject, HelpOpensTheOnlineManualInTheBrowser)
{
    RecordingHost host;
    // The variable picks the server the manual link points at, and it is unset right after the
    // choice so that it does not reach other tests.
    qputenv("QUILLMERE_SERVER_HOST", "127.0.0.1:8080");
    EXPECT_TRUE(App()->ChooseMenuItem(MenuBarMain()->_Lookup("HelpHelp")));
    qunsetenv("QUILLMERE_SERVER_HOST");
    // Exactly one URL is recorded: the host from the variable, the http scheme and the manual's
    // path.
    EXPECT_EQ(host.OpenedURLs, QStringList{"http://127.0.0.1:8080/products/quillmereii/manual.php"});
}
