// What progress bars, digit-atlas text and panels put on screen.
#include "UiTest.h"

#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TextAtlas.h"

#include <cmath>

using namespace eng::ui;
using uitest::kBlack;
using uitest::kCyan;
using uitest::kYellow;

namespace {

class WidgetDraw : public uitest::UiTest {
protected:
    // The frames are loaded after the base SetUp, which empties the frame cache and sets the asset
    // root that the path is resolved against.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("layouts/ui.plist"));
    }
};

TEST_F(WidgetDraw, ProgressBarPercentIsClamped) {
    auto bar = ProgressBar::create("bar.png", TextureResType::Frame, 50);
    // NaN compares false with every number, so a clamp made of plain comparisons could let it
    // through; it has to come out as 0.
    for (auto [in, out] : {std::pair{-5.0f, 0.0f}, {150.0f, 100.0f}, {42.5f, 42.5f}, {NAN, 0.0f}}) {
        bar->setPercent(in);
        EXPECT_EQ(bar->getPercent(), out) << in;
    }
    // The size is that of the whole frame, whatever share is shown.
    EXPECT_EQ(bar->getContentSize(), (eng::Size{40, 8}));
}

TEST_F(WidgetDraw, ProgressBarShowsItsShareFromItsSide) {
    // bar.png is 40 x 8: yellow on its left half, cyan on its right. Placed at x 10..50; samples at
    // x = 15, 25, 35, 45 show which quarters are drawn and with which part of the picture.
    struct Case {
        const char* frame;
        ProgressDirection d;
        float percent;
        eng::Color3B expected[4];
    };
    // At 75 percent from the left, 30 of 40 points are drawn, x 10..40, so the samples at 15, 25
    // and 35 hit and 45 stays black. 25 percent from the right leaves x 40..50, which is cyan: the
    // picture is cut, not squeezed into the shorter length. The bar_r.png rows expect the same
    // result from a frame stored turned in the sheet.
    const Case cases[] = {
        {"bar.png", ProgressDirection::Left, 100, {kYellow, kYellow, kCyan, kCyan}},
        {"bar.png", ProgressDirection::Left, 50, {kYellow, kYellow, kBlack, kBlack}},
        {"bar.png", ProgressDirection::Left, 75, {kYellow, kYellow, kCyan, kBlack}},
        {"bar.png", ProgressDirection::Right, 25, {kBlack, kBlack, kBlack, kCyan}},
        {"bar.png", ProgressDirection::Right, 75, {kBlack, kYellow, kCyan, kCyan}},
        {"bar.png", ProgressDirection::Left, 0, {kBlack, kBlack, kBlack, kBlack}},
        {"bar_r.png", ProgressDirection::Left, 75, {kYellow, kYellow, kCyan, kBlack}},
        {"bar_r.png", ProgressDirection::Right, 25, {kBlack, kBlack, kBlack, kCyan}},
    };
    for (const Case& c : cases) {
        auto bar = ProgressBar::create(c.frame, TextureResType::Frame, c.percent);
        bar->setDirection(c.d);
        bar->setAnchorPoint({0, 0});
        bar->setPosition(10, 10);
        scene()->addChild(bar.get());
        const auto pic = draw(64, 64);
        // The bar covers y 10..18, so 14 is its middle row, and the extra half point keeps each
        // sample inside a pixel.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pic.at(15.5f + 10 * i, 14), c.expected[i])
                << c.frame << " " << static_cast<int>(c.d) << " " << c.percent << "% sample " << i;
        // Taken out so that the next case isn't drawn over this bar.
        bar->removeFromParent();
    }
}

TEST_F(WidgetDraw, TextAtlasDrawsEachCharacterFromItsCell) {
    // digits.png: 6 x 8 cells, 4 to a row, from '0'; '5' is row 1 column 1, ':' is cell 10.
    auto text = TextAtlas::create("5:z0", "layouts/digits.png", 6, 8, '0');
    // Four characters of 6 points each; the unknown 'z' keeps its place in the width though
    // nothing is drawn for it.
    EXPECT_EQ(text->getContentSize(), (eng::Size{24, 8}));
    text->setAnchorPoint({0, 0});
    text->setPosition(4, 4);
    scene()->addChild(text.get());
    const auto pic = draw(64, 64);
    // The text starts at x = 4, so the character centres are at 7, 13, 19 and 25, and y = 8 is the
    // middle of 4..12.
    EXPECT_EQ(pic.at(7, 8), uitest::digitCellColor(5));
    EXPECT_EQ(pic.at(13, 8), uitest::digitCellColor(10));
    EXPECT_EQ(pic.at(19, 8), kBlack); // 'z' is not in the map
    EXPECT_EQ(pic.at(25, 8), uitest::digitCellColor(0));

    // '9' is cell 9, row 2 column 1. It must replace the '5' drawn at the same spot, and the width
    // falls to one cell.
    text->setString("9");
    EXPECT_EQ(text->getContentSize(), (eng::Size{6, 8}));
    EXPECT_EQ(draw(64, 64).at(7, 8), uitest::digitCellColor(9));
}

TEST_F(WidgetDraw, PanelClipsItsChildrenToItsBox) {
    auto panel = Layout::create();
    panel->setContentSize({20, 20});
    panel->setPosition(10, 10);
    auto fill = Layout::create();
    fill->setContentSize({40, 40});
    fill->setBackgroundColor({0, 255, 255});
    panel->addChild(fill.get());
    scene()->addChild(panel.get());
    // The fill covers 10..50 and the panel only 10..30, so (40, 40) is lit by the part that sticks
    // out. Without clipping a panel lets its children spill over.
    EXPECT_EQ(draw(64, 64).at(40, 40), kCyan);
    panel->setClippingEnabled(true);
    const auto pic = draw(64, 64);
    EXPECT_EQ(pic.at(25, 25), kCyan);
    EXPECT_EQ(pic.at(40, 40), kBlack);
}

TEST_F(WidgetDraw, PanelBackgroundsStretchOverItsBox) {
    auto panel = Layout::create();
    panel->setBackgroundImage("layouts/bg.png");
    panel->setContentSize({30, 20});
    scene()->addChild(panel.get());
    auto pic = draw(64, 64);
    // The picture is only 8 x 8, so a point at (28, 18) has its colour only when it's stretched to
    // 30 x 20.
    EXPECT_EQ(pic.at(28, 18), (eng::Color3B{255, 0, 255}));
    EXPECT_EQ(pic.at(32, 18), kBlack);

    panel->setBackgroundImage("");
    panel->setBackgroundColor({0, 0, 255});
    panel->setBackgroundColorOpacity(255);
    // The size changes after the colour is set, so the background must follow it: (15, 5) lay
    // inside the former 30 x 20 box and is now outside.
    panel->setContentSize({10, 10});
    pic = draw(64, 64);
    EXPECT_EQ(pic.at(5, 5), uitest::kBlue);
    EXPECT_EQ(pic.at(15, 5), kBlack);
}

} // namespace
