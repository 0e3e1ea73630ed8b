/*
 * Tests the file dialog functions, the name and filter helpers they use, and CleanFileName. Each
 * dialog test makes a RecordingHost before its calls. The dialog functions are not passed the
 * host, yet its Dialogs list records every request with its kind, title, prompt, filter and
 * folder. Each dialog takes its answer from the host's queued paths. When no answer is queued, the
 * call returns null or an empty list, as when the player cancels.
 */
#include "storage/FileDialogs.h"

#include "platform/runtime/Exceptions.h"
#include "storage/TempFiles.h"
#include "support/QtPrinting.h"
#include "support/RecordingHost.h"

#include <gtest/gtest.h>

using namespace FolderItemExtension;

namespace {

// Builds a FileType with a fixed name and the given raw extension text, so the cases differ only
// in how that text is parsed.
FileTypePtr Type(const QString& extensions)
{
    auto type = std::make_shared<FileType>();
    type->Name = QStringLiteral("Some Type");
    type->Extensions = extensions;
    return type;
}

} // namespace

TEST(FileDialogs, SaveGameDialogIsSetUpAsAsked)
{
    RecordingHost host;
    // One answer is queued for the one save dialog below, so the second call finds the queue empty
    // and is read as a cancel.
    host.DialogAnswers.push_back(QStringLiteral("/saves/Saved Game.qre"));
    const FolderItemPtr chosen = GetSaveFileTPX(
        QStringLiteral("Save Game"), QStringLiteral("Save the current game state to a file."),
        QStringLiteral("Saved Game.qre"), nullptr, {Type(QStringLiteral(".qre"))});
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->NativePath(), QStringLiteral("/saves/Saved Game.qre"));
    ASSERT_EQ(host.Dialogs.size(), 1u);
    const FileDialogRequest& request = host.Dialogs[0];
    EXPECT_EQ(request.kind, FileDialogRequest::Kind::SaveFile);
    EXPECT_EQ(request.Title, QStringLiteral("Save Game"));
    EXPECT_EQ(request.PromptText, QStringLiteral("Save the current game state to a file."));
    EXPECT_EQ(request.SuggestedFileName, QStringLiteral("Saved Game.qre"));
    EXPECT_EQ(request.Filter, QStringLiteral(".qre"));
    // No start folder is passed (nullptr), so the request carries an empty InitialFolder rather
    // than some default path.
    EXPECT_EQ(request.InitialFolder, QString());

    // Cancelled.
    EXPECT_EQ(GetSaveFileTPX(QString(), QString(), QString(), nullptr), nullptr);
    // The cancelled dialog is still recorded, as the second request; with no types given, its
    // filter is empty.
    EXPECT_EQ(host.Dialogs[1].Title, QString());
    EXPECT_EQ(host.Dialogs[1].PromptText, QString());
    EXPECT_EQ(host.Dialogs[1].Filter, QString());
}

TEST(FileDialogs, SuggestedNames)
{
    const QString long300(300, u'n');
    const QString stem300 = QString(300, u's');
    // The name is cut to 255 characters, and where there is an extension the cut falls on the
    // stem: 300 's' plus ".qre" keeps 251 's' so the total is 255.
    const struct {
        QString name, expected;
    } cases[] = {
        {long300, QString(255, u'n')},
        {QStringLiteral("Quillmere 2.0.3 report.txt"), QStringLiteral("Quillmere 2.0.3 report.txt")},
        {stem300 + QStringLiteral(".qre"), QString(251, u's') + QStringLiteral(".qre")},
        {QStringLiteral(".profile"), QStringLiteral(".profile")},
        {QStringLiteral("name."), QStringLiteral("name.")},
        {QString(), QString()},
        {QStringLiteral("What? <Yes>.txt"), QStringLiteral("What_ _Yes_.txt")},
        // The cut comes first, so the replacement keeps the length.
        {QString(254, u'a') + QStringLiteral("??"), QString(254, u'a') + QStringLiteral("_")},
    };
    // The name is streamed after a failure so the report shows which case broke.
    for (const auto& c : cases) EXPECT_EQ(SuggestedSaveNameTPX(c.name), c.expected) << c.name.toStdString();
}

TEST(FileDialogs, FilterFromFileTypes)
{
    // Extensions are split on ';', trimmed, and given a leading dot when they lack one ("txt"
    // becomes ".txt"). Types are joined with ';', duplicates and "..odd" are kept as written, and
    // an empty extension text yields ".".
    const struct {
        std::vector<FileTypePtr> types;
        QString expected;
    } cases[] = {
        {{}, QString()},
        {{Type(QStringLiteral(".qre"))}, QStringLiteral(".qre")},
        {{Type(QStringLiteral("  .qre ; txt  "))}, QStringLiteral(".qre;.txt")},
        {{Type(QStringLiteral(".qre")), Type(QStringLiteral("..odd;qre"))}, QStringLiteral(".qre;..odd;.qre")},
        {{Type(QString())}, QStringLiteral(".")},
    };
    for (const auto& c : cases) EXPECT_EQ(DialogFilterTPX(c.types), c.expected);

    RecordingHost host;
    EXPECT_THROW(GetOpenFileTPX(QString(), QString(), nullptr, {Type(QStringLiteral(".qre")), nullptr}),
                 NilObjectException);
    // A null entry in the types throws before any dialog is shown, so the host records nothing.
    EXPECT_TRUE(host.Dialogs.empty());
    EXPECT_THROW(GetOpenMasterDialogTPX(nullptr), NilObjectException);
}

// The dialogs list each type by its name; a save dialog adds the first
// extension of its types to a name typed without one, so that the open
// dialog, which lists only files of the type, finds the saved file again.
TEST(FileDialogs, TypesAreListedByNameAndASavedNameGetsTheExtension)
{
    auto named = [](const QString& name, const QString& extensions) {
        FileTypePtr type = Type(extensions);
        type->Name = name;
        return type;
    };
    const FileTypePtr game = named(QStringLiteral("Quillmere II Saved Game"), QStringLiteral(".qre"));
    // Each type is listed as "Name (*.ext *.ext)", and a type with no extensions is left out of
    // the list. Only a save dialog gets a DefaultSuffix: the first extension of the first type
    // that has one, ".qre" even when "Any" comes first.
    const struct {
        const char* what;
        bool save;
        std::vector<FileTypePtr> types;
        QStringList filters;
        QString suffix;
    } cases[] = {
        {"saving a game", true, {game}, {QStringLiteral("Quillmere II Saved Game (*.qre)")}, QStringLiteral(".qre")},
        {"opening a game", false, {game}, {QStringLiteral("Quillmere II Saved Game (*.qre)")}, QString()},
        {"a type of two extensions",
         true,
         {named(QStringLiteral("Report"), QStringLiteral(" txt ; log"))},
         {QStringLiteral("Report (*.txt *.log)")},
         QStringLiteral(".txt")},
        {"a type without extensions first",
         true,
         {named(QStringLiteral("Any"), QString()), game},
         {QStringLiteral("Quillmere II Saved Game (*.qre)")},
         QStringLiteral(".qre")},
        {"no types", true, {}, {}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh host per case makes Dialogs[0] this case's own request.
        RecordingHost host;
        if (c.save)
            GetSaveFileTPX(QStringLiteral("Save Game"), QString(), QStringLiteral("Saved Game.qre"), nullptr, c.types);
        else
            GetOpenFileTPX(QStringLiteral("Choose a Game Save"), QString(), nullptr, c.types);
        ASSERT_EQ(host.Dialogs.size(), 1u);
        EXPECT_EQ(host.Dialogs[0].Filters, c.filters);
        EXPECT_EQ(host.Dialogs[0].DefaultSuffix, c.suffix);
    }
}

TEST(FileDialogs, OpenModes)
{
    RecordingHost host;
    auto options = std::make_shared<FolderDialogOptionsTPX>();
    // Default options show an OpenFile dialog titled "Open"; no answer is queued, so the result is
    // empty.
    EXPECT_TRUE(GetOpenMasterDialogTPX(options).empty());
    EXPECT_EQ(host.Dialogs.back().kind, FileDialogRequest::Kind::OpenFile);
    EXPECT_EQ(host.Dialogs.back().Title, QStringLiteral("Open"));

    // With file selection off the dialog becomes a folder chooser, and its one answer comes back
    // as a single item.
    options->AllowFileSelection = false;
    host.DialogAnswers.push_back(QStringLiteral("/chosen/folder"));
    const std::vector<FolderItemPtr> folder = GetOpenMasterDialogTPX(options);
    EXPECT_EQ(host.Dialogs.back().kind, FileDialogRequest::Kind::SelectFolder);
    ASSERT_EQ(folder.size(), 1u);
    EXPECT_EQ(folder[0]->NativePath(), QStringLiteral("/chosen/folder"));

    // With both file and folder selection off, the kind falls back to OpenFile rather than
    // failing.
    options->AllowFolderSelection = false;
    GetOpenMasterDialogTPX(options);
    EXPECT_EQ(host.Dialogs.back().kind, FileDialogRequest::Kind::OpenFile);

    options->AllowMultipleSelection = true;
    options->StartDirectory = std::make_shared<FolderItem>(QStringLiteral("/start"));
    // Multi-select answers come from a separate queue, and the items keep the answer's order (c,
    // a, b), unsorted.
    host.MultipleDialogAnswers.push_back(QStringList{QStringLiteral("/c"), QStringLiteral("/a"), QStringLiteral("/b")});
    const std::vector<FolderItemPtr> three = GetOpenMasterDialogTPX(options);
    EXPECT_TRUE(host.Dialogs.back().MultiSelect);
    EXPECT_EQ(host.Dialogs.back().InitialFolder, QStringLiteral("/start"));
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0]->NativePath(), QStringLiteral("/c"));
    EXPECT_EQ(three[2]->NativePath(), QStringLiteral("/b"));
}

TEST(FileDialogs, OpenOneFile)
{
    RecordingHost host;
    host.DialogAnswers.push_back(QStringLiteral("/saves/game.qre"));
    const FolderItemPtr chosen = GetOpenFileTPX(QStringLiteral("Open Game"), QString(), nullptr,
                                                {Type(QStringLiteral(".qre"))});
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->NativePath(), QStringLiteral("/saves/game.qre"));
    EXPECT_FALSE(host.Dialogs.back().MultiSelect);
    EXPECT_EQ(host.Dialogs.back().kind, FileDialogRequest::Kind::OpenFile);
    // No answer is left, so the single-file open returns null.
    EXPECT_EQ(GetOpenFileTPX(QStringLiteral("Open Game"), QString(), nullptr), nullptr);
}

TEST(CleanFileName, ReplacesTheNineForbiddenCharacters)
{
    EXPECT_EQ(CleanFileName(QStringLiteral("What? <Yes>")), QStringLiteral("What_ _Yes_"));
    EXPECT_EQ(CleanFileName(QStringLiteral("a|b*c")), QStringLiteral("a_b_c"));
    EXPECT_EQ(CleanFileName(QStringLiteral("a:b/c\\d\"e")), QStringLiteral("a_b_c_d_e"));
    EXPECT_EQ(CleanFileName(QStringLiteral(" plain\tname ")), QStringLiteral(" plain\tname "));
    EXPECT_EQ(CleanFileName(QString()), QString());
}
