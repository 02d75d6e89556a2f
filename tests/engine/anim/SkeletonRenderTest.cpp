#include "AnimTestSupport.h"

#include "engine/anim/SkeletonAnimation.h"

namespace {

using SkeletonRenderTest = AnimTest;

// The body's red square is centred on the node; the additive blue glow sits on the hand, 15 right and 20
// up, at half alpha over the black clear colour.
TEST_F(SkeletonRenderTest, SlotsDrawTheirRegionsWhereTheirBonesAre) {
    auto hero = eng::SkeletonAnimation::createWithFile("hero/hero.json", "hero/hero.atlas");
    ASSERT_TRUE(hero);
    hero->setPosition(270, 480);
    scene->addChild(hero.get());
    const Picture picture = render();
    ASSERT_EQ(picture.width, 540);
    const eng::Color4B body = picture.at(270, 480);
    EXPECT_GT(body.r, 250);
    EXPECT_EQ(body.b, 0);
    const eng::Color4B glow = picture.at(285, 500);
    EXPECT_EQ(glow.r, 0);
    EXPECT_NEAR(glow.b, 128, 3);
    const eng::Color4B outside = picture.at(100, 100);
    EXPECT_EQ(outside.r + outside.g + outside.b, 0);

    // Node colour and opacity tint every slot.
    hero->setColor({0, 255, 255});
    EXPECT_LT(render().at(270, 480).r, 5);
    hero->setColor(eng::Color3B::white());
    hero->setOpacity(0);
    EXPECT_LT(render().at(270, 480).r, 5);
}

} // namespace
