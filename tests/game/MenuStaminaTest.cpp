// The stamina clock of the main menu: what a build grants for the time the menu was closed, the timer
// while it is open, and the clock its teardown saves, on virtual time with a fixed wall clock.

#include "MenuFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks how minutes turn into stamina in three phases: away from the menu, with the menu open,
// and from one menu to the next through the saved clock. Each test fixes the wall clock, sets the
// hero's stamina and builds a menu, then reads the stamina from the hero and the counted minutes
// from the menu's report. Most of them also save a clock first, as an earlier run would have left
// it.
struct AwayCase {
    const char* what;
    _DATETILI saved; // minute, hour, day, month (0 is January), minutes counted
    int staminaBefore;
    const char* now;
    int stamina;
    // Minutes left on the counter after the build. Only the time away is turned into points, ten
    // minutes each, and the rest joins the saved count: 23:50 to 00:05 is 15 minutes, so one
    // point, and 5 left plus 3 saved make 8. That sum may pass ten, as 8 plus 5 gives 13 with no
    // point. At the cap of 10 stamina it is 0.
    int minutes;
};

// 2026: April is month 3.
const AwayCase kAwayCases[] = {
    {"same hour, later minute", {5, 10, 5, 3, 0}, 3, "2026-04-05 10:38", 6, 3},
    {"same day, the next hour", {55, 10, 5, 3, 4}, 3, "2026-04-05 11:07", 4, 6},
    {"same day, minutes under the hour", {50, 9, 5, 3, 2}, 1, "2026-04-05 10:05", 2, 7},
    {"same day, hours later, capped", {20, 8, 5, 3, 1}, 2, "2026-04-05 10:50", 10, 0},
    {"next day past the hour", {30, 10, 5, 3, 0}, 0, "2026-04-06 11:35", 10, 0},
    {"over midnight", {50, 23, 5, 3, 3}, 4, "2026-04-06 00:05", 5, 8},
    {"next day, same hour, earlier minute", {30, 10, 5, 3, 0}, 0, "2026-04-06 10:20", 10, 0},
    {"a later month", {0, 12, 28, 3, 0}, 2, "2026-05-01 08:00", 10, 0},
    {"a new year", {55, 23, 31, 11, 0}, 2, "2027-01-01 00:03", 10, 0},
    {"clock back, same hour", {30, 10, 5, 3, 4}, 3, "2026-04-05 10:20", 3, 4},
    {"clock back, earlier hour", {0, 11, 5, 3, 2}, 3, "2026-04-05 10:59", 3, 2},
    {"clock back, earlier day", {0, 9, 6, 3, 0}, 3, "2026-04-05 12:00", 3, 0},
    {"stamina already full", {0, 10, 5, 3, 4}, 10, "2026-04-05 10:35", 10, 0},
    {"counted minutes past ten", {0, 10, 5, 3, 5}, 2, "2026-04-05 10:08", 2, 13},
    {"nothing saved yet", {0, 0, 0, 0, 0}, 2, "2026-01-01 00:00", 10, 0},
    {"a damaged clock reads as nothing saved", {75, 30, 40, 13, 99}, 2, "2026-01-01 00:00", 10, 0},
};

class MenuStaminaTest : public MenuFixture {};

TEST_F(MenuStaminaTest, ABuildGrantsTheStaminaEarnedWhileAway) {
    for (const AwayCase& c : kAwayCases) {
        SCOPED_TRACE(c.what);
        saveClock(c.saved);
        fixClock(c.now);
        // Set for each case just before the build, because the case before left its own result in
        // the shared hero.
        hero()->setPlayerTili(c.staminaBefore);
        ASSERT_TRUE(buildMenu());
        EXPECT_EQ(hero()->getPlayerTili(), c.stamina);
        EXPECT_EQ(state()["tiliMinutes"], c.minutes);
        EXPECT_EQ(state()["tili"], std::to_string(c.stamina)) << "the counter shows it";
    }
}

TEST_F(MenuStaminaTest, TheOpenMenuGivesAPointEveryTenMinutes) {
    fixClock("2026-04-05 10:00");
    saveClock({0, 10, 5, 3, 0});
    hero()->setPlayerTili(5);
    ASSERT_TRUE(buildMenu());
    // The seconds counter starts at 0, so the first second already counts a minute.
    seconds(1.0f);
    EXPECT_EQ(state()["tiliMinutes"], 1);
    // Minutes are counted at seconds 1, 61 and so on up to 481, which makes nine by second 540.
    // The tenth falls on second 541.
    seconds(539.0f);
    EXPECT_EQ(hero()->getPlayerTili(), 5) << "9 minutes counted";
    seconds(1.0f);
    EXPECT_EQ(hero()->getPlayerTili(), 6);
    EXPECT_EQ(state()["tiliMinutes"], 0);
    seconds(599.0f);
    EXPECT_EQ(hero()->getPlayerTili(), 6);
    seconds(1.0f);
    EXPECT_EQ(hero()->getPlayerTili(), 7);
    EXPECT_EQ(state()["tili"], "7");
}

TEST_F(MenuStaminaTest, TheTimerStopsAtTheCapAndSurplusMinutesAreLost) {
    fixClock("2026-04-05 10:08");
    saveClock({0, 10, 5, 3, 5}); // 8 minutes away + 5 counted: 13
    hero()->setPlayerTili(9);
    ASSERT_TRUE(buildMenu());
    ASSERT_EQ(state()["tiliMinutes"], 13);
    // The count goes from 13 to 14, which gives one point and not a remainder of four: the counter
    // starts again at 0.
    seconds(1.0f);
    EXPECT_EQ(hero()->getPlayerTili(), 10) << "the next whole minute gives the point";
    EXPECT_EQ(state()["tiliMinutes"], 0);
    // Longer than the ten minutes a point takes, so a timer still counting at the cap would show.
    seconds(700.0f);
    EXPECT_EQ(hero()->getPlayerTili(), 10);
    EXPECT_EQ(state()["tiliMinutes"], 0) << "no counting at the cap";
}

TEST_F(MenuStaminaTest, TeardownSavesTheClockAndTheNextMenuCountsFromIt) {
    fixClock("2026-07-14 16:42");
    saveClock({42, 16, 14, 6, 0});
    hero()->setPlayerTili(3);
    ASSERT_TRUE(buildMenu());
    seconds(62.0f); // two minutes counted, the wall clock at 16:43
    // An empty scene takes the menu's place, so its teardown runs without a new menu starting. The
    // change needs the frame below.
    eng::Director::instance().replaceScene(eng::Scene::create());
    frames(1);
    EXPECT_EQ(stagedInt(SettingsKeys::kTiLiMinute), 43);
    EXPECT_EQ(stagedInt(SettingsKeys::kTiLiHour), 16);
    EXPECT_EQ(stagedInt(SettingsKeys::kTiLiDay), 14);
    EXPECT_EQ(stagedInt(SettingsKeys::kTiLiMonth), 6);
    // Counted at seconds 1 and 61 of the 62.
    EXPECT_EQ(stagedInt(SettingsKeys::kTiLiNum), 2);

    restart();
    fixClock("2026-07-14 16:51"); // 8 minutes more: with the 2 counted, ten
    // The eight minutes away are too few for a point of their own. Added to the saved two they
    // make ten, which waits on the counter until the open menu counts its next minute.
    ASSERT_TRUE(buildMenu());
    EXPECT_EQ(hero()->getPlayerTili(), 3);
    EXPECT_EQ(state()["tiliMinutes"], 10);
    seconds(1.0f);
    EXPECT_EQ(hero()->getPlayerTili(), 4) << "the next whole minute gives the point";
}

TEST_F(MenuStaminaTest, TeardownSavesTheClockAtFullStaminaToo) {
    fixClock("2026-02-03 04:05");
    // Nothing is counted at the cap, yet the time must still be saved; otherwise the next menu
    // would measure its time away from an older clock.
    hero()->setPlayerTili(10);
    ASSERT_TRUE(buildMenu());
    eng::Director::instance().replaceScene(eng::Scene::create());
    frames(1);
    EXPECT_EQ(stagedInt(SettingsKeys::kTiLiMinute), 5);
    EXPECT_EQ(stagedInt(SettingsKeys::kTiLiHour), 4);
    EXPECT_EQ(stagedInt(SettingsKeys::kTiLiDay), 3);
    EXPECT_EQ(stagedInt(SettingsKeys::kTiLiMonth), 1);
    EXPECT_EQ(stagedInt(SettingsKeys::kTiLiNum), 0);
}

} // namespace
