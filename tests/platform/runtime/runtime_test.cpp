#include "platform/files/FolderItem.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "support/TestRuntime.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {
class RecordingApp : public Application {
public:
    void Event_Open() override { events << "Open"; }
    void Event_OpenDocument(const FolderItemPtr& item) override { events << "OpenDocument " + item->NativePath(); }
    QStringList events;
};
} // namespace

TEST(Runtime, CommandLineFilesArriveAsOpenDocumentAfterOpenInOrder)
{
    EnsureTestRuntime();
    RecordingApp app;
    RuntimeRegisterAppObject(&app);
    RunFrameworkInitialization(nullptr, {"saved game.qre", "/tmp/other.qre"});
    EXPECT_TRUE(app.events.isEmpty()) << "nothing is raised before the loop runs";
    ASSERT_TRUE(ProcessEventsUntil([&] { return app.events.size() == 3; }));
    EXPECT_EQ(app.events, (QStringList{"Open", "OpenDocument " + QDir::currentPath() + "/saved game.qre",
                                       "OpenDocument /tmp/other.qre"}));
    RuntimeRegisterAppObject(nullptr);
}
