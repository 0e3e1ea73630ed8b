/*
 * Checks a seedable random generator. InRange draws integers inclusive of both ends and rejects a
 * reversed range. A fixed seed replays the same sequence, two default-constructed generators
 * diverge, and Number stays within [0, 1).
 */
#include "platform/values/Random.h"

#include "platform/runtime/Exceptions.h"

#include <gtest/gtest.h>

#include <set>

TEST(Random, InRangeIncludesBothEnds)
{
    Random random(42);
    std::set<qint64> seen;
    // With 2000 draws over five values, missing either end by chance is vanishingly unlikely, so a
    // set size of 5 shows that both -2 and 2 are reachable.
    for (int i = 0; i < 2000; ++i) {
        const qint64 v = random.InRange(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(random.InRange(7, 7), 7);
    EXPECT_THROW(random.InRange(3, 2), InvalidArgumentException);
    // The full qint64 span holds 2^64 values, more than a qint64 difference can hold; this call
    // only has to return without throwing.
    const qint64 wide = random.InRange(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    (void)wide;
}

TEST(Random, ASeedRepeatsItsSequenceAndNewGeneratorsDiffer)
{
    Random a(7), b(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.InRange(0, 1000000), b.InRange(0, 1000000));

    // Two generators seeded from the system source share no sequence.
    Random c, d;
    int equal = 0;
    for (int i = 0; i < 20; ++i) equal += c.InRange(0, 1000000000) == d.InRange(0, 1000000000);
    // A small allowance instead of zero tolerates chance matches among 20 draws from a billion
    // values.
    EXPECT_LT(equal, 3);

    Random e(1);
    for (int i = 0; i < 100; ++i) {
        const double n = e.Number();
        ASSERT_GE(n, 0.0);
        ASSERT_LT(n, 1.0);
    }
}
