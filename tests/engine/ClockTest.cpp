/*
 * Checks that malformed or impossible wall-clock text is refused and that a fixed wall clock moves
 * with advance(); Clock is one shared instance, so the real clock is put back at the end.
 */
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, WallClockTextIsCheckedAndThenRunsWithGameTime) {
    for (const char* bad : {"", "2026-13-01 10:00", "2026-02-30 10:00", "2026-01-01 24:00", "2026-01-01 10:00x",
                            "tomorrow", "1969-12-31 23:59"})
        EXPECT_FALSE(eng::Clock::parseWallClock(bad)) << bad;
    eng::Clock& clock = eng::Clock::instance();
    clock.reset();
    ASSERT_TRUE(clock.fixWallClock("2026-12-31 23:59"));
    EXPECT_EQ(clock.localTime().tm_year, 126);
    // 61 s past 23:59 crosses minute, day, month and year at once; tm_year counts from 1900, so
    // 127 is 2027.
    clock.advance(61);
    const std::tm t = clock.localTime();
    EXPECT_EQ(t.tm_year, 127);
    EXPECT_EQ(t.tm_mon, 0);
    EXPECT_EQ(t.tm_mday, 1);
    EXPECT_EQ(t.tm_min, 0);
    clock.useRealWallClock();
    clock.reset();
}

} // namespace
