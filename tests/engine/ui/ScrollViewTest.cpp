// Scroll view dragging, clamping, bounce and jumps.
#include "UiTest.h"

#include "engine/ui/ScrollView.h"

using namespace eng::ui;

namespace {

// The view sits at the scene's origin, so touch points are also points in the view.
class ScrollViewDrag : public uitest::UiTest {
protected:
    // A 100 x 100 view at the origin onto a 100 x 300 container: y runs from -200 (top) to 0 (bottom).
    eng::Ptr<ScrollView> view(ScrollDirection d, bool bounce, eng::Size inner = {100, 300}) {
        auto v = ScrollView::create();
        v->setContentSize({100, 100});
        v->setInnerContainerSize(inner);
        v->setDirection(d);
        v->setBounceEnabled(bounce);
        scene()->addChild(v.get());
        return v;
    }
    // Goes through the midpoint, so the view gets two moves as from a real finger, and lets go
    // exactly where the last move ended.
    void drag(eng::Vec2 from, eng::Vec2 to) {
        touchDown(from);
        touchMove(from + (to - from) * 0.5f);
        touchMove(to);
        touchUp(to);
    }
};

TEST_F(ScrollViewDrag, StartsAtTheTopAndStopsAtTheEdgesWithoutBounce) {
    auto v = view(ScrollDirection::Vertical, false);
    // 100 - 300 = -200 brings the container's top to the top of the view.
    EXPECT_EQ(v->getInnerContainerPosition(), (eng::Vec2{0, -200}));
    // The container follows the finger one to one inside its range: 50 up takes y from -200 to
    // -150.
    drag({50, 10}, {50, 60});
    EXPECT_EQ(v->getInnerContainerPosition(), (eng::Vec2{0, -150}));
    // Two drags of 80 ask for 160 with 150 left, so the second one stops at 0.
    drag({50, 10}, {50, 90});
    drag({50, 10}, {50, 90});
    EXPECT_EQ(v->getInnerContainerPosition(), (eng::Vec2{0, 0}));
    // Three drags of 80 ask for 240 over a range of 200, so they stop at the other edge.
    drag({50, 90}, {50, 10});
    drag({50, 90}, {50, 10});
    drag({50, 90}, {50, 10});
    EXPECT_EQ(v->getInnerContainerPosition(), (eng::Vec2{0, -200}));
    frames(30);
    EXPECT_EQ(v->getInnerContainerPosition(), (eng::Vec2{0, -200}));
}

TEST_F(ScrollViewDrag, MovesOnlyAlongItsDirection) {
    struct Case {
        ScrollDirection d;
        eng::Vec2 expected;
    };
    // The container is 300 x 300 here, so there is room on both axes. The drag is 20 left and 30
    // up; from (0, -200) each direction takes just its own part of that.
    for (const Case& c :
         {Case{ScrollDirection::Vertical, {0, -170}}, Case{ScrollDirection::Horizontal, {-20, -200}},
          Case{ScrollDirection::Both, {-20, -170}}}) {
        auto v = view(c.d, false, {300, 300});
        drag({60, 20}, {40, 50});
        EXPECT_EQ(v->getInnerContainerPosition(), c.expected) << static_cast<int>(c.d);
        // Taken out so that the next case's view does not share the touches with this one.
        v->removeFromParent();
    }
}

TEST_F(ScrollViewDrag, BounceOvershootsAgainstResistanceAndSpringsBack) {
    auto v = view(ScrollDirection::Vertical, true);
    // Puts y at 0, the end of the range, so any further move up is past the edge.
    v->jumpToBottom();
    touchDown({50, 10});
    touchMove({50, 30});
    touchMove({50, 50});
    // 40 points past the edge move the container half as far.
    EXPECT_EQ(v->getInnerContainerPosition().y, 20);
    // 89 points past the edge would give 44.5 at half speed; the limit is 100 / 4 = 25.
    touchMove({50, 99});
    EXPECT_EQ(v->getInnerContainerPosition().y, 25); // at most a quarter of the view
    touchUp({50, 99});
    EXPECT_TRUE(v->isBouncingBack());
    // 9 frames are 0.15 s, half of the spring back. With the 8 and the 1 below that makes 18
    // frames, or 0.3 s.
    frames(9);
    const float mid = v->getInnerContainerPosition().y;
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 25 * 0.5f); // eased out: more than half the way back at half the time
    frames(8);
    EXPECT_GT(v->getInnerContainerPosition().y, 0);
    frames(1); // 0.3 s
    EXPECT_EQ(v->getInnerContainerPosition().y, 0);
    EXPECT_FALSE(v->isBouncingBack());
}

TEST_F(ScrollViewDrag, AnotherTouchStopsTheSpringBackWhereItIs) {
    auto v = view(ScrollDirection::Vertical, true);
    v->jumpToTop();
    // 40 points down from the top edge leave the container past it, and the release starts the
    // spring back.
    drag({50, 90}, {50, 50});
    ASSERT_LT(v->getInnerContainerPosition().y, -200);
    frames(3);
    const float y = v->getInnerContainerPosition().y;
    // The touch holds the container where the spring had got to, still past the edge, for as long
    // as it is down.
    touchDown({50, 50});
    frames(30);
    EXPECT_EQ(v->getInnerContainerPosition().y, y);
    touchUp({50, 50});
    // Letting go sets the spring back going again, and 18 frames are enough for it to reach the
    // edge.
    frames(18);
    EXPECT_EQ(v->getInnerContainerPosition().y, -200);
}

TEST_F(ScrollViewDrag, JumpsGoToEdgesAndPercents) {
    // The container is 500 x 300, so x runs from -400 to 0 and y from -200 to 0.
    auto v = view(ScrollDirection::Both, false, {500, 300});
    // Vertical percents count from the top: 0 is y -200, 100 is y 0, and 50 is -100.
    v->jumpToPercentVertical(50);
    EXPECT_EQ(v->getInnerContainerPosition(), (eng::Vec2{0, -100}));
    // Horizontal percents count from the left: 25 percent of 400 is 100, so x is -100.
    v->jumpToPercentHorizontal(25);
    EXPECT_EQ(v->getInnerContainerPosition(), (eng::Vec2{-100, -100}));
    v->jumpToBottom();
    v->jumpToRight();
    EXPECT_EQ(v->getInnerContainerPosition(), (eng::Vec2{-400, 0}));
    v->jumpToTop();
    v->jumpToLeft();
    EXPECT_EQ(v->getInnerContainerPosition(), (eng::Vec2{0, -200}));
    // Percents are held to 0 to 100: 150 acts as 100 and gives x -400, -10 acts as 0 and gives y
    // -200.
    v->jumpToPercentBothDirection({150, -10});
    EXPECT_EQ(v->getInnerContainerPosition(), (eng::Vec2{-400, -200}));
    // A position set directly is held to the same range, on each axis by itself.
    v->setInnerContainerPosition({50, -999});
    EXPECT_EQ(v->getInnerContainerPosition(), (eng::Vec2{0, -200}));
}

TEST_F(ScrollViewDrag, ASmallContainerFillsTheViewAndDoesNotMove) {
    auto v = view(ScrollDirection::Both, true, {40, 60});
    // The container is never smaller than the view: 40 x 60 grows to 100 x 100, which leaves
    // nothing to scroll.
    EXPECT_EQ(v->getInnerContainerSize(), (eng::Size{100, 100}));
    drag({50, 50}, {90, 90});
    // Bounce is on, so this gives any spring back time to finish before the check.
    frames(30);
    EXPECT_EQ(v->getInnerContainerPosition(), (eng::Vec2{0, 0}));
}

TEST_F(ScrollViewDrag, ChildrenGoIntoTheInnerContainer) {
    auto v = view(ScrollDirection::Vertical, false);
    auto w = Widget::create();
    w->setName("row");
    // The 9 is the tag that the lookup below uses.
    v->addChild(w.get(), 2, 9);
    EXPECT_EQ(w->getParent(), v->getInnerContainer());
    EXPECT_EQ(v->getChildByName("row"), w.get());
    EXPECT_EQ(v->getChildByTag(9), w.get());
    // w keeps the widget alive here, so it can be added again afterwards.
    v->removeChild(w.get());
    EXPECT_EQ(w->getParent(), nullptr);
    v->addChild(w.get());
    v->removeAllChildren();
    EXPECT_TRUE(v->getInnerContainer()->getChildren().empty());
    // The container hangs two levels below the view, with the clipping node between, so clearing
    // the children must not touch those two.
    EXPECT_EQ(v->getInnerContainer()->getParent()->getParent(), v.get()); // the clipping node stays
}

} // namespace
