// The size of a text widget follows its text, or the area given to it.
#include "UiTest.h"

#include "engine/text/FontManager.h"
#include "engine/ui/Text.h"

using namespace eng::ui;

namespace {

class TextWidget : public uitest::UiTest {};

TEST_F(TextWidget, SizeFollowsTheTextUnlessAnAreaIsGiven) {
    // The strings are Chinese, so without a font that has their characters the measured sizes
    // would say nothing.
    if (!eng::FontManager::instance().hasCjkFont())
        GTEST_SKIP() << "no CJK font installed";
    auto t = Text::create("第一关");
    EXPECT_EQ(t->getFontName(), "Arial");
    const eng::Size one = t->getContentSize();
    EXPECT_GT(one.width, 0);
    EXPECT_GT(one.height, 0);
    t->setString("第一关第一关");
    // Six characters against three; 1.5 leaves room below the doubled width.
    EXPECT_GT(t->getContentSize().width, one.width * 1.5f);
    t->setFontSize(40);
    EXPECT_GT(t->getContentSize().height, one.height);
    const eng::Size s = t->getContentSize();
    // The renderer sits at the widget's centre and has to be moved whenever the size changes.
    EXPECT_EQ(t->getRenderer()->getPosition(), (eng::Vec2{s.width / 2, s.height / 2}));

    t->setContentSize({300, 80});
    EXPECT_EQ(t->getTextAreaSize(), (eng::Size{300, 80}));
    EXPECT_EQ(t->getContentSize(), (eng::Size{300, 80}));
    // With an area given, a shorter text no longer shrinks the widget.
    t->setString("一");
    EXPECT_EQ(t->getContentSize(), (eng::Size{300, 80}));
    EXPECT_EQ(t->getRenderer()->getPosition(), (eng::Vec2{150, 40}));
    // An empty size gives the area up, so the single character decides the width again.
    t->setTextAreaSize({});
    EXPECT_LT(t->getContentSize().width, 300);
}

} // namespace
