#include "platform/files/CreationMask.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

// The umask read is the umask set, and reading leaves it so.
TEST(CreationMask, ReadsTheUmaskAsItIs)
{
    const mode_t saved = ::umask(022);
    for (const mode_t mask : {0, 02, 022, 027, 077, 0777}) {
        ::umask(mask);
        EXPECT_EQ(CreationMask::Current(), mask);
        EXPECT_EQ(::umask(saved), mask);
    }
    ::umask(saved);
}
