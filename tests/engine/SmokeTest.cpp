/*
 * Checks that the shared director reports a 540 by 960 window size.
 */
#include "engine/director/Director.h"

#include <gtest/gtest.h>

TEST(Director, WinSizeIsDesignSize) { EXPECT_EQ(eng::Director::instance().getWinSize(), (eng::Size{540, 960})); }
