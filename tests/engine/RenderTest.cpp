// What the offscreen renderer puts where: the y-up design space, sprites from frame sets (rotated and
// trimmed frames), solid layers, stretched pictures, text, and missing pictures.

#include "RenderFixture.h"

namespace {

// Each probe sits 5 points inside a 10-point block. For (105, 215) that is 15 above the sprite's
// bottom, so the upper row, and 5 from its left, so the first block: red. Every at() draws the
// scene again, so a change to the sprite shows in the next probe.
TEST_F(RenderTest, SpritesLandInTheYUpDesignSpaceTheRightWayUp) {
    writeSheet("sheet.png");
    auto sprite = eng::Sprite::create("sheet.png");
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(100, 200); // 40 x 20 points
    m_scene->addChild(sprite.get());
    EXPECT_EQ(at(105, 215), (Rgba{255, 0, 0, 255})) << "top-left texel at the top left";
    EXPECT_EQ(at(135, 215), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(105, 205), (Rgba{0, 0, 0, 255})) << "bottom row at the bottom";
    EXPECT_EQ(at(135, 205), (Rgba{255, 0, 255, 255}));
    EXPECT_EQ(at(95, 205), (Rgba{0, 0, 0, 255})) << "nothing outside the sprite";
    sprite->setFlippedX(true);
    EXPECT_EQ(at(105, 215), (Rgba{255, 255, 255, 255}));
    // Turned a hair, the picture goes through triangles instead of a straight copy: same look.
    sprite->setFlippedX(false);
    // At 0.01 degrees a point 40 away from the anchor moves by less than 0.01 of a point, so the
    // same probes must still hit the same blocks.
    sprite->setRotation(0.01f);
    EXPECT_EQ(at(105, 215), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(135, 205), (Rgba{255, 0, 255, 255}));
}

TEST_F(RenderTest, FrameSetsGiveRotatedAndTrimmedFramesTheirOwnLook) {
    writeSheet("sheet.png");
    // "left": the left half, trimmed out of a picture twice as wide. "up": the right half, stored
    // turned a quarter clockwise, so the picture it shows is turned back.
    writeText("set.plist", R"(<plist><dict><key>frames</key><dict>
        <key>left.png</key><dict><key>frame</key><string>{{0,0},{20,20}}</string>
            <key>offset</key><string>{-10,0}</string><key>rotated</key><false/>
            <key>sourceSize</key><string>{40,20}</string></dict>
        <key>up.png</key><dict><key>frame</key><string>{{20,0},{20,20}}</string>
            <key>rotated</key><true/><key>sourceSize</key><string>{20,20}</string></dict>
        </dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict></dict></plist>)");
    ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("set.plist"));

    // The piece is 20 wide in a 40-wide picture, and its offset moves its centre from 20 to 10. It
    // therefore covers x from 0 to 20 and leaves 20 to 40 empty.
    auto left = eng::Sprite::createWithSpriteFrameName("left.png");
    EXPECT_EQ(left->getContentSize(), (eng::Size{40, 20})) << "a trimmed frame keeps its untrimmed size";
    left->setAnchorPoint({0, 0});
    left->setPosition(0, 0);
    m_scene->addChild(left.get());
    EXPECT_EQ(at(5, 15), (Rgba{255, 0, 0, 255})) << "the trimmed part sits on the left";
    EXPECT_EQ(at(35, 15), (Rgba{0, 0, 0, 255})) << "the trimmed-away part stays empty";

    auto up = eng::Sprite::createWithSpriteFrameName("up.png");
    up->setAnchorPoint({0, 0});
    up->setPosition(200, 0);
    m_scene->addChild(up.get());
    // Stored turned a quarter clockwise, shown turned back: the stored top-right is the shown top-left.
    EXPECT_EQ(at(205, 15), (Rgba{255, 255, 255, 255}));
    // The other corners follow the same turn: stored bottom-right magenta shows at the top right,
    // stored bottom-left cyan at the bottom right, and stored top-left blue at the bottom left.
    EXPECT_EQ(at(215, 15), (Rgba{255, 0, 255, 255}));
    EXPECT_EQ(at(215, 5), (Rgba{0, 255, 255, 255}));
    EXPECT_EQ(at(205, 5), (Rgba{0, 0, 255, 255}));

    // Frames are dropped by the name of the file they were loaded from, after which a lookup by
    // frame name gives null.
    eng::SpriteFrameCache::instance().removeSpriteFramesFromFile("set.plist");
    EXPECT_EQ(eng::SpriteFrameCache::instance().getSpriteFrameByName("up.png"), nullptr);
}

// One sprite over a solid blue layer is changed step by step, so each check depends on the
// settings left by the ones before it.
TEST_F(RenderTest, StretchedFadedTintedAndAddedPicturesBlendRight) {
    writeSheet("sheet.png");
    m_scene->addChild(eng::LayerColor::create({0, 0, 255, 255}).get());
    auto faded = eng::Sprite::create("sheet.png");
    faded->setAnchorPoint({0, 0});
    faded->setScale(2); // 80 x 40, red block at the top left
    faded->setOpacity(128);
    m_scene->addChild(faded.get());
    // Opacity 128 of 255 gives red 255 * 128 / 255 = 128 and leaves blue 255 * 127 / 255 = 127.
    // The tolerance of 2 leaves room for rounding in the blend.
    const Rgba half = at(10, 30);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.b, 127, 2) << "half the red over the blue";
    EXPECT_EQ(at(10, 30 + 40), (Rgba{0, 0, 255, 255})) << "the stretched picture ends at its edge";

    // Full opacity returns before the tint is tried. The tint multiplies each channel, so it is
    // read on the white block, x from 60 to 80, where the result is the tint itself.
    faded->setOpacity(255);
    faded->setColor({0, 255, 255});
    EXPECT_EQ(at(70, 30), (Rgba{0, 255, 255, 255})) << "white tinted cyan";
    // The tint has to go back to white first: cyan would multiply the red block to black and leave
    // nothing to add.
    faded->setColor({255, 255, 255});
    faded->setBlendMode(eng::BlendMode::Additive);
    EXPECT_EQ(at(10, 30), (Rgba{255, 0, 255, 255})) << "red added to blue";
    // White added to blue goes past 255 in the blue channel and has to stop there, which gives
    // white.
    faded->setFlippedX(true);
    EXPECT_EQ(at(10, 30), (Rgba{255, 255, 255, 255})) << "flipped: the white block comes first";
}

// The layer spans 10 to 110 on both axes, so (50, 50) lies inside it. Opacity is set on the scene,
// not on the layer, so the second check shows that it reaches down to children.
TEST_F(RenderTest, LayersOpacityAndColourCascade) {
    auto layer = eng::LayerColor::create({200, 100, 0, 255}, {100, 100});
    layer->setPosition(10, 10);
    m_scene->addChild(layer.get());
    EXPECT_EQ(at(50, 50), (Rgba{200, 100, 0, 255}));
    m_scene->setOpacity(0);
    EXPECT_EQ(at(50, 50), (Rgba{0, 0, 0, 255})) << "a transparent parent hides its children";
}

// The circle reaches 60 from (270, 480), so (270, 560), which is 80 away, lies outside it. The
// white layer below and the black one inside the clip tell which of the two shows at a probe.
TEST_F(RenderTest, StencilClippingShowsOrHidesTheChildrenUnderTheStencil) {
    m_scene->addChild(eng::LayerColor::create({255, 255, 255, 255}).get());
    auto hole = eng::DrawNode::create();
    hole->drawSolidCircle({270, 480}, 60, {255, 255, 255, 255});
    auto clip = eng::ClippingNode::create(hole);
    clip->setInverted(true);
    clip->addChild(eng::LayerColor::create({0, 0, 0, 255}).get());
    m_scene->addChild(clip.get());
    EXPECT_EQ(at(270, 480), (Rgba{255, 255, 255, 255})) << "inverted: the stencil cuts a hole";
    EXPECT_EQ(at(270, 560), (Rgba{0, 0, 0, 255}));
    clip->setInverted(false);
    EXPECT_EQ(at(270, 480), (Rgba{0, 0, 0, 255})) << "plain: only under the stencil";
    EXPECT_EQ(at(100, 100), (Rgba{255, 255, 255, 255}));
    // Moving the stencil by 100 puts its centre at (370, 480), a point 100 from the old centre and
    // so outside the old circle.
    hole->setPosition(100, 0);
    EXPECT_EQ(at(370, 480), (Rgba{0, 0, 0, 255})) << "the stencil moves with its own transform";
}

// A tutorial's dim layer stands still for seconds: the frame must then stay the same (nothing to present),
// and change as soon as what is cut or what cuts it changes.
TEST_F(RenderTest, AStillClippingLayerLeavesTheFrameUnchanged) {
    m_scene->addChild(eng::LayerColor::create({255, 255, 255, 255}).get());
    auto hole = eng::DrawNode::create();
    hole->drawSolidCircle({270, 480}, 60, {255, 255, 255, 255});
    auto clip = eng::ClippingNode::create(hole);
    clip->setInverted(true);
    auto dim = eng::LayerColor::create({0, 0, 0, 255});
    clip->addChild(dim.get());
    m_scene->addChild(clip.get());
    eng::Director& director = eng::Director::instance();
    // The first call has no earlier frame to match and must draw. The second can then report no
    // change, and without this baseline that answer would mean nothing.
    ASSERT_TRUE(director.drawSceneIfChanged(*m_renderer, false));
    EXPECT_FALSE(director.drawSceneIfChanged(*m_renderer, false)) << "nothing moved";
    dim->setColor({0, 0, 255});
    EXPECT_TRUE(director.drawSceneIfChanged(*m_renderer, false)) << "the cut layer changed";
    EXPECT_EQ(at(270, 560), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(270, 480), (Rgba{255, 255, 255, 255}));
    // Confirms that the colour change is settled and that the probes above left nothing pending,
    // so the next true can come only from the stencil.
    ASSERT_FALSE(director.drawSceneIfChanged(*m_renderer, false));
    hole->setPosition(0, 100);
    EXPECT_TRUE(director.drawSceneIfChanged(*m_renderer, false)) << "the stencil moved";
    // The circle now spans y from 520 to 640 on its middle line: (270, 580) is its new centre, and
    // the old centre is covered by the dim layer again.
    EXPECT_EQ(at(270, 580), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(270, 480), (Rgba{0, 0, 255, 255}));
}

// An 8 x 8 frame at scale 150 is 1200 x 1200 points, larger than the 540 x 960 screen even when
// turned by 3 degrees. Every texel is white, so the middle must be white whichever texel is
// sampled.
TEST_F(RenderTest, AHugelyStretchedPictureDrawsWithoutFault) {
    // A few texels of a tall sheet stretched over the whole screen, turned a little: the case that
    // overflows the software rasteriser unless big triangles are split.
    const int w = 1024, h = 1904;
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4, 255);
    auto texture = eng::Texture::fromRGBA(px.data(), w, h, "tall");
    auto sprite =
        eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::create(texture, {476, 1836, 8, 8}).get());
    sprite->setPosition(270, 480);
    sprite->setScale(150);
    sprite->setRotation(3);
    m_scene->addChild(sprite.get());
    EXPECT_EQ(at(270, 480), (Rgba{255, 255, 255, 255}));
}

// Creating a sprite from a missing file still gives a usable node: it can be added and drawn and
// leaves the background black. The last log line must hold both the path asked for and the source
// file that reported it.
TEST_F(RenderTest, AMissingPictureIsReportedAndDrawsNothing) {
    auto sprite = eng::Sprite::create("Image/none.png");
    EXPECT_FALSE(sprite->hasImage());
    ASSERT_FALSE(m_log.empty());
    EXPECT_NE(m_log.back().find("Image/none.png"), std::string::npos);
    EXPECT_NE(m_log.back().find("engine/render/TextureCache"), std::string::npos);
    m_scene->addChild(sprite.get());
    EXPECT_EQ(at(270, 480), (Rgba{0, 0, 0, 255}));
    // A file that exists but cannot be decoded ends the same way as a missing one, with a sprite
    // that has no image.
    writeText("Image_bad.png", "not a picture");
    EXPECT_FALSE(eng::Sprite::create("Image_bad.png")->hasImage());
}

// Three full-width characters at size 40 should be about 120 wide, so more than 80 rules out
// narrow or absent glyphs.
TEST_F(RenderTest, ChineseTextRendersInTheFallbackFont) {
    if (!eng::FontManager::instance().hasCjkFont())
        GTEST_SKIP() << "no CJK font installed";
    auto label = eng::Label::createWithSystemFont("托尔瓦", "Arial", 40);
    EXPECT_GT(label->getContentSize().width, 80);
    label->setTextColor({255, 255, 255, 255});
    label->setPosition(270, 480);
    m_scene->addChild(label.get());
    // Samples 30 points, 4 apart, across the 120 points around the label's centre. Only more than
    // three must be bright, so the test does not depend on one font's exact strokes. Each sample
    // draws and reads back a whole frame.
    int lit = 0;
    for (int x = 210; x < 330; x += 4)
        lit += at(static_cast<float>(x), 480).r > 128 ? 1 : 0;
    EXPECT_GT(lit, 3) << "glyph strokes cross the middle line";
}

} // namespace
