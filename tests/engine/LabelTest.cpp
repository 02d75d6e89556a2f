// A label's outline: drawn in its colour at that colour's alpha, nothing for a transparent one, and
// around the lines exactly as the text broke them. A label's box before its first draw, and the fonts'
// measured lines.

#include "engine/text/Label.h"
#include "../game/OffscreenShot.h"
#include "EngineFixture.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontManager.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kW = 540, kH = 960;
// Long enough to wrap in the box, as a skill's description does.
constexpr const char* kText = "召唤血月清空整个棋盘，每颗宝石都会造成伤害，并额外造成600点伤害。";

class LabelOutline : public EngineFixture {
protected:
    // The whole picture, rows from the top, with only the label on the black.
    std::vector<eng::Color4B> draw(const eng::Color4B* outline) {
        auto label = eng::Label::createWithSystemFont(
            kText, "Arial", 20, {300, 120}, eng::TextHAlignment::Center, eng::TextVAlignment::Center);
        label->setTextColor({0, 0, 255, 255});
        if (outline)
            label->enableOutline(*outline, 1);
        label->setPosition(270, 480);
        m_scene->addChild(label.get());
        const OffscreenShot shot("label-outline", false);
        m_scene->removeChild(label.get());
        std::vector<eng::Color4B> px;
        if (!shot.ok())
            return px;
        for (int y = kH - 1; y >= 0; --y)
            for (int x = 0; x < kW; ++x)
                px.push_back(shot.at(float(x), float(y)));
        return px;
    }
};

TEST_F(LabelOutline, TakesItsColoursAlphaAndFollowsTheWrappedText) {
    if (!eng::FontManager::instance().hasCjkFont())
        GTEST_SKIP() << "no CJK font installed";
    const std::vector<eng::Color4B> plain = draw(nullptr);
    ASSERT_EQ(plain.size(), size_t(kW * kH));
    const auto lit = [&](int x, int y) { return plain[y * kW + x].b > 0; };
    ASSERT_TRUE(std::any_of(plain.begin(), plain.end(), [](eng::Color4B c) { return c.b > 200; }));

    for (const int alpha : {0, 128, 255}) {
        SCOPED_TRACE("outline alpha " + std::to_string(alpha));
        const eng::Color4B red{255, 0, 0, static_cast<uint8_t>(alpha)};
        const std::vector<eng::Color4B> rimmed = draw(&red);
        ASSERT_EQ(rimmed.size(), plain.size());
        int brightest = 0, strays = 0, covered = 0;
        for (int y = 1; y + 1 < kH; ++y)
            for (int x = 1; x + 1 < kW; ++x) {
                const eng::Color4B p = plain[y * kW + x], o = rimmed[y * kW + x];
                brightest = std::max<int>(brightest, o.r);
                if (p.b == 255 && !(o.r == p.r && o.g == p.g && o.b == p.b))
                    ++covered;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx)
                        near = lit(x + dx, y + dy);
                if (o.r > 0 && !near)
                    ++strays;
            }
        if (alpha == 0) {
            EXPECT_TRUE(rimmed == plain) << "a transparent outline draws nothing";
        }
        EXPECT_NEAR(brightest, alpha, 2) << "the rim at its colour's alpha over black";
        EXPECT_EQ(strays, 0) << "rim pixels away from the text: the outline wrapped its own way";
        EXPECT_EQ(covered, 0) << "the outline drawn over the text's solid strokes";
    }
}

// A label is laid out by the font's metrics and rasterised only when drawn: the box it reports before
// the first draw must be the one the drawing makes, or a layout would move on the first frame.
TEST_F(LabelOutline, TheBoxBeforeTheFirstDrawIsTheDrawnOne) {
    if (!eng::FontManager::instance().hasCjkFont())
        GTEST_SKIP() << "no CJK font installed";
    auto renderer = eng::Renderer::createOffscreen(kW, kH, {float(kW), float(kH)});
    ASSERT_TRUE(renderer);
    const char* texts[] = {"0",      "1234567",  "能量", "血月猎人 · 莎雅",
                           " a  b ", "Lv.12/99", "X12!", "第十章  永夜王座"};
    for (const char* text : texts)
        for (const float size : {16.0f, 20.0f, 22.5f, 30.0f})
            for (const int outline : {0, 1, 2})
                for (const float height : {0.0f, 40.0f}) {
                    SCOPED_TRACE(std::string(text) + " size " + std::to_string(size) + " outline " +
                                 std::to_string(outline) + " height " + std::to_string(height));
                    auto label = eng::Label::createWithSystemFont(text, "Arial", size, {0, height});
                    if (outline)
                        label->enableOutline({0, 0, 0, 255}, outline);
                    label->setString(std::string(text) + "8");
                    const eng::Size before = label->measure();
                    m_scene->addChild(label.get());
                    eng::Director::instance().drawScene(*renderer);
                    m_scene->removeChild(label.get());
                    EXPECT_GT(before.width, 0);
                    EXPECT_EQ(before.width, label->getContentSize().width);
                    EXPECT_EQ(before.height, label->getContentSize().height);
                }
}

// Lines are measured once for each family, size and text; a family mapped to another file is measured
// in that one.
TEST_F(LabelOutline, AFamilyMappedAgainIsMeasuredInItsNewFile) {
    if (!eng::FontManager::instance().hasCjkFont())
        GTEST_SKIP() << "no CJK font installed";
    eng::FontManager& fonts = eng::FontManager::instance();
    fonts.mapFamily("probe", fonts.fileFor("Arial"));
    const eng::TextSize line = fonts.measure("probe", 20, "12/30");
    ASSERT_TRUE(line.ok);
    EXPECT_GT(line.width, 0);
    EXPECT_EQ(eng::Label::createWithSystemFont("12/30", "probe", 20)->getContentSize(),
              eng::Size(float(line.width), float(std::max(line.height, line.lineSkip))));
    fonts.mapFamily("probe", "no-such-font.ttf");
    EXPECT_FALSE(fonts.measure("probe", 20, "12/30").ok);
}

} // namespace
