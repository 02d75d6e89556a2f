/*
 * Pins down what the CGameTools helpers return for resource paths, angles, distances and number
 * text, and how the pause flag is kept. All calls go through the object from getInstance(), so the
 * flag has to be put back to false before its test ends.
 */
#include "TolvaTools/CGameTools.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    int url;
    const char* name;
    const char* expected;
};

TEST(CGameTools, ResourcePathsByFolderKind) {
    // Kinds 0, 1 and 2 put a folder in front of the name; the other two tried, 5 and -1, return it
    // unchanged.
    const PathCase cases[] = {
        {0, "DH/skeletonfengmian.json", "Res/Spine/DH/skeletonfengmian.json"},
        {1, "ui_start.json", "Res/UI/ui_start.json"},
        {2, "click.png", "Diamond/click.png"},
        {5, "Image/logo.png", "Image/logo.png"},
        {-1, "x", "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGameTools::getInstance()->getResRealUrl(c.url, c.name), c.expected) << c.url;
}

TEST(CGameTools, LongNamesAreNotCut) {
    const std::string name(200, 'a');
    EXPECT_EQ(CGameTools::getInstance()->getResRealUrl(1, name), "Res/UI/" + name);
}

TEST(CGameTools, AngleMeasuresFromUpwardsClockwise) {
    auto* t = CGameTools::getInstance();
    EXPECT_FLOAT_EQ(t->getAnWithPoint({0, 0}, {1, 0}), 90.0f);
    EXPECT_FLOAT_EQ(t->getAnWithPoint({0, 0}, {0, 1}), 0.0f);
    EXPECT_FLOAT_EQ(t->getAnWithPoint({0, 0}, {-1, 0}), -90.0f);
    EXPECT_NEAR(t->getAnWithPoint({0, 0}, {0, -1}), 180.0f, 1e-4);
    EXPECT_NEAR(t->getAnWithPoint({2, 3}, {3, 4}), 45.0f, 1e-4);
}

TEST(CGameTools, CellDistanceAsEffectsTimeIt) {
    // These are not plain distances. All four values fit one cell taken off each offset before
    // scaling by 66, plus 33 where both offsets are nonzero: {3, 0} gives sides of 132 and -66, so
    // 147.58, and {3, 2} gives the same length plus 33, about 180.58.
    auto* t = CGameTools::getInstance();
    EXPECT_FLOAT_EQ(t->getDisWithPoint({0, 0}, {1, 0}), 66.0f);
    EXPECT_FLOAT_EQ(t->getDisWithPoint({0, 0}, {1, 1}), 33.0f);
    EXPECT_NEAR(t->getDisWithPoint({0, 0}, {3, 0}), 147.58f, 0.01);
    EXPECT_NEAR(t->getDisWithPoint({0, 0}, {3, 2}), std::sqrt(132.0f * 132 + 66 * 66) + 33, 1e-3);
}

TEST(CGameTools, NumberTextAndPauseFlag) {
    auto* t = CGameTools::getInstance();
    EXPECT_EQ(t->intToChar(0), "0");
    EXPECT_EQ(t->intToChar(-42), "-42");
    EXPECT_EQ(t->intToChar(2147483647), "2147483647");
    EXPECT_FALSE(t->getGamePause());
    t->setGamePause(true);
    EXPECT_TRUE(t->getGamePause());
    t->setGamePause(false);
}

} // namespace
