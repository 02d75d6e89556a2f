// Which picture a button shows, and its size.
#include "UiTest.h"

#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Button.h"

using namespace eng::ui;

namespace {

// Loads the frame set before each test, because the buttons name their pictures as frames of it.
class ButtonFaces : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("layouts/ui.plist"));
    }
    // Anchors the button by its lower left corner and sets no position, so the touch points in the
    // tests can be read as points on the button itself.
    eng::Ptr<Button> placed(const std::string& pressed, const std::string& disabled) {
        auto b = Button::create("btn_n.png", pressed, disabled, TextureResType::Frame);
        b->setAnchorPoint({0, 0});
        scene()->addChild(b.get());
        return b;
    }
};

TEST_F(ButtonFaces, ShowsThePressedPictureOnlyWhileAPressIsOnIt) {
    auto b = placed("btn_p.png", "btn_d.png");
    EXPECT_EQ(b->getShownRenderer(), b->getNormalRenderer());
    touchDown({5, 5});
    EXPECT_EQ(b->getShownRenderer(), b->getPressedRenderer());
    // The normal picture is 20 x 10, so (50, 50) is off the button. The touch still belongs to it:
    // moving back to (6, 6) shows the pressed picture with no new touch down.
    touchMove({50, 50});
    EXPECT_EQ(b->getShownRenderer(), b->getNormalRenderer());
    touchMove({6, 6});
    EXPECT_EQ(b->getShownRenderer(), b->getPressedRenderer());
    touchUp({6, 6});
    EXPECT_EQ(b->getShownRenderer(), b->getNormalRenderer());
}

TEST_F(ButtonFaces, ShowsTheDisabledPictureWhenNotBright) {
    auto b = placed("btn_p.png", "btn_d.png");
    b->setEnabled(false);
    EXPECT_EQ(b->getShownRenderer(), b->getDisabledRenderer());
    touchDown({5, 5});
    EXPECT_EQ(b->getShownRenderer(), b->getDisabledRenderer());
    touchUp({5, 5});
    b->setEnabled(true);
    EXPECT_EQ(b->getShownRenderer(), b->getNormalRenderer());
    // The button is enabled again by now, so this shows that brightness alone is enough to change
    // the picture.
    b->setBright(false);
    EXPECT_EQ(b->getShownRenderer(), b->getDisabledRenderer());
}

TEST_F(ButtonFaces, MissingPicturesFallBackToTheNormalOne) {
    // An empty name means that no picture is given for that state.
    auto b = placed("", "");
    touchDown({5, 5});
    EXPECT_EQ(b->getShownRenderer(), b->getNormalRenderer());
    touchUp({5, 5});
    b->setBright(false);
    EXPECT_EQ(b->getShownRenderer(), b->getNormalRenderer());
}

TEST_F(ButtonFaces, SizeIsTheNormalPictureUnlessOneIsGiven) {
    auto b = placed("btn_p.png", "");
    EXPECT_EQ(b->getContentSize(), (eng::Size{20, 10}));
    // The pressed picture keeps its own 30 x 12 as long as no size is set.
    EXPECT_EQ(b->getPressedRenderer()->getContentSize(), (eng::Size{30, 12}));
    // A given size stretches both pictures and centres them in the box: 60 / 2 = 30 and 40 / 2 =
    // 20.
    b->setContentSize({60, 40});
    for (eng::Sprite* s : {b->getNormalRenderer(), b->getPressedRenderer()}) {
        EXPECT_EQ(s->getContentSize(), (eng::Size{60, 40}));
        EXPECT_EQ(s->getPosition(), (eng::Vec2{30, 20}));
    }
    // This frame is 30 x 12, but a size once given outlives a change of picture.
    b->loadTextureNormal("btn_p.png", TextureResType::Frame);
    EXPECT_EQ(b->getContentSize(), (eng::Size{60, 40}));
    // The whole given box takes presses.
    touchDown({55, 35});
    // (55, 35) is well outside the 20 x 10 frame but inside 60 x 40.
    EXPECT_TRUE(b->isHighlighted());
    touchUp({55, 35});
}

TEST_F(ButtonFaces, AMissingFrameIsReportedAndLeavesAnEmptyButton) {
    auto b = placed("nope.png", "");
    // The failed lookup is logged and create still returns a button, so the rest of the test can
    // use it.
    EXPECT_TRUE(logged("Assert failed: no sprite frame \"nope.png\""));
    EXPECT_FALSE(b->getPressedRenderer()->hasImage());
    touchDown({5, 5});
    EXPECT_EQ(b->getShownRenderer(), b->getNormalRenderer());
    touchUp({5, 5});
}

TEST_F(ButtonFaces, TheTitleSitsInTheMiddle) {
    auto b = placed("", "");
    b->setContentSize({100, 40});
    b->setTitleText("开始");
    b->setTitleColor({100, 52, 16});
    b->setTitleFontSize(24);
    ASSERT_NE(b->getTitleRenderer(), nullptr);
    // Half of the 100 x 40 given above.
    EXPECT_EQ(b->getTitleRenderer()->getPosition(), (eng::Vec2{50, 20}));
    // The title colour has three channels; the renderer's alpha stays 255.
    EXPECT_EQ(b->getTitleRenderer()->getTextColor(), (eng::Color4B{100, 52, 16, 255}));
    EXPECT_EQ(b->getTitleRenderer()->getSystemFontSize(), 24);
    EXPECT_EQ(b->getTitleText(), "开始");
}

} // namespace
