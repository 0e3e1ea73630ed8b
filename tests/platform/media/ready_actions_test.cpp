// Actions kept until something is ready run in the order they were asked
// for, those asked for while they run included; afterwards, at once.
#include "platform/media/ReadyActions.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(ReadyActions, KeptActionsRunInOrderOnceReadyAndLaterOnesAtOnce)
{
    ReadyActions actions;
    QStringList ran;
    actions.RunOrKeep([&] { ran << "title music"; });
    actions.RunOrKeep([&] {
        ran << "stop";
        // Asked for while the kept ones run: after them, not before.
        actions.RunOrKeep([&] { ran << "asked by stop"; });
    });
    actions.RunOrKeep([&] { ran << "scene music"; });
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_FALSE(actions.IsReady());

    actions.Ready();
    EXPECT_EQ(ran, QStringList({"title music", "stop", "scene music", "asked by stop"}));
    EXPECT_TRUE(actions.IsReady());

    actions.RunOrKeep([&] { ran << "later"; });
    EXPECT_EQ(ran.last(), "later");
}
