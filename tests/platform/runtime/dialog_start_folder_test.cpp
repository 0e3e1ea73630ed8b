/*
 * Checks where DialogStartFolder opens a file dialog. HOME and XDG_CONFIG_HOME point at a scratch
 * folder, so the Documents folder can be absent at first and created later. RememberDialogFolder
 * records the folder of the chosen file, or the chosen folder itself. Later requests of any kind
 * start there until that folder is removed, and then fall back to Documents.
 */
#include "platform/runtime/DialogStartFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A home of its own without a documents folder yet, and no user-dirs file.
class FreshHome {
public:
    // The initializers read the old HOME and XDG_CONFIG_HOME before the body points both at the
    // scratch folder. The .config folder is never created, so there is no user-dirs file to name a
    // documents folder.
    FreshHome() : mHome(qgetenv("HOME")), mConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(mDir.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(mDir.path() + "/.config"));
    }
    // The body runs before the members are destroyed, so the environment is restored before the
    // scratch folder is removed.
    ~FreshHome()
    {
        qputenv("HOME", mHome);
        qputenv("XDG_CONFIG_HOME", mConfig);
    }
    QString Path() const { return mDir.path(); }

private:
    // Declared before mDir, so both values are read before the temporary folder exists.
    QByteArray mHome, mConfig;
    QTemporaryDir mDir;
};

FileDialogRequest Request(FileDialogRequest::Kind kind, const QString& folder = {})
{
    FileDialogRequest request;
    request.kind = kind;
    request.InitialFolder = folder;
    return request;
}

} // namespace

// The dialogs never start in the working directory: the caller's folder, else
// where the last one was left, else Documents, else home.
TEST(DialogStartFolder, FollowsTheCallerThenTheLastFolderThenDocumentsThenHome)
{
    using Kind = FileDialogRequest::Kind;
    FreshHome home;
    const QString documents = home.Path() + "/Documents";
    const QString saves = home.Path() + "/saves";
    ASSERT_NE(QDir::currentPath(), home.Path());

    EXPECT_EQ(DialogStartFolder(Request(Kind::SaveFile)), home.Path()) << "no documents folder yet";
    ASSERT_TRUE(QDir().mkpath(documents));
    EXPECT_EQ(DialogStartFolder(Request(Kind::OpenFile)), documents);
    EXPECT_EQ(DialogStartFolder(Request(Kind::OpenFile, "/tmp")), "/tmp");

    ASSERT_TRUE(QDir().mkpath(saves));
    RememberDialogFolder(Request(Kind::SaveFile), {saves + "/Beach.qre"});
    EXPECT_EQ(DialogStartFolder(Request(Kind::OpenFile)), saves);
    // An empty selection is passed as the cancelled case and must not replace the remembered
    // folder.
    RememberDialogFolder(Request(Kind::OpenFile), {});
    EXPECT_EQ(DialogStartFolder(Request(Kind::SaveFile)), saves) << "a cancelled dialog leaves the folder";
    RememberDialogFolder(Request(Kind::SelectFolder), {documents});
    EXPECT_EQ(DialogStartFolder(Request(Kind::SaveFile)), documents) << "a chosen folder is itself the last folder";

    RememberDialogFolder(Request(Kind::SaveFile), {saves + "/Beach.qre"});
    // The last remembered folder is now saves; deleting it makes the start fall back to Documents,
    // which still exists.
    ASSERT_TRUE(QDir(saves).removeRecursively());
    EXPECT_EQ(DialogStartFolder(Request(Kind::SaveFile)), documents) << "a folder since removed is passed over";
}
