// Long runs hold what they hold: the menu left alone for ten minutes of game time and a battle of a
// thousand bot moves end with as many textures alive and as many nodes on screen as a while in.

#include "MenuFixture.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <sstream>

namespace {

std::size_t nodesUnder(const eng::Node* node) {
    std::size_t n = 1;
    for (const auto& child : node->getChildren())
        n += nodesUnder(child.get());
    return n;
}

struct Held {
    std::size_t textures, cached, nodes;
};

Held held() {
    return {eng::Texture::liveCount(), eng::TextureCache::instance().size(),
            nodesUnder(eng::Director::instance().getRunningScene())};
}

// Effects come and go, so the counts wander a little; a leak keeps adding.
void expectFlat(const Held& early, const Held& late, const char* what) {
    constexpr std::size_t kWander = 24;
    EXPECT_LE(late.textures, early.textures + kWander) << what << ": live textures";
    EXPECT_LE(late.cached, early.cached) << what << ": the texture cache";
    EXPECT_LE(late.nodes, early.nodes + kWander) << what << ": nodes on screen";
}

class LongRunLeakTest : public MenuFixture {};

TEST_F(LongRunLeakTest, TenMinutesOnTheMenuHoldNoMore) {
    ASSERT_TRUE(buildMenu());
    seconds(60);
    const Held early = held();
    seconds(9 * 60);
    expectFlat(early, held(), "the menu");
}

TEST_F(LongRunLeakTest, AThousandMoveBattleHoldsNoMore) {
    MainClearScene* board = start(3);
    ASSERT_TRUE(board);
    std::ostringstream out;
    Autoplay bot(*board, 20261226, out);
    ASSERT_EQ(bot.play(100), 0) << bot.failure();
    seconds(5);
    const Held early = held();
    ASSERT_EQ(bot.play(1000), 0) << bot.failure();
    seconds(5);
    expectFlat(early, held(), "the battle");
}

} // namespace
