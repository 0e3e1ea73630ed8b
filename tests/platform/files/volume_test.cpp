/*
 * Checks that BootVolume reports a volume with free space and a name, and that a FakeVolumes
 * object replaces it only while it is in scope.
 */
#include "platform/files/Volume.h"
#include "support/FileSystemFakes.h"

#include <gtest/gtest.h>

TEST(BootVolume, ReportsTheRootFileSystemUnlessATestReplacesIt)
{
    const VolumeInfo real = BootVolume();
    EXPECT_GT(real.FreeSpace, 0);
    EXPECT_FALSE(real.DisplayName.isEmpty());

    {
        FakeVolumes volumes(VolumeInfo{99'999'999, QStringLiteral("Boot")});
        EXPECT_EQ(BootVolume().FreeSpace, 99'999'999);
        EXPECT_EQ(BootVolume().DisplayName, QStringLiteral("Boot"));
    }
    EXPECT_EQ(BootVolume().DisplayName, real.DisplayName);
}
