// Press phases of widgets as the dispatcher delivers touches.
#include "UiTest.h"

#include "engine/input/EventDispatcher.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

#include <functional>

using eng::ui::TouchEventType;
using eng::ui::Widget;
using Phases = std::vector<TouchEventType>;

namespace {

// Short forms for the tables below: {B, M, C} reads began, moved, cancelled.
constexpr auto B = TouchEventType::BEGAN, M = TouchEventType::MOVED, E = TouchEventType::ENDED,
               C = TouchEventType::CANCELED;

// A 100 x 100 touchable box whose lower-left corner is at (100, 100).
eng::Ptr<Widget> box(Phases& heard) {
    auto w = Widget::create();
    w->setContentSize({100, 100});
    w->setAnchorPoint({0, 0});
    w->setPosition(100, 100);
    w->setTouchEnabled(true);
    // The listener keeps a reference to the caller's list, so the list has to live for as long as
    // touches may reach the box.
    w->addTouchEventListener([&heard](Widget*, TouchEventType t) { heard.push_back(t); });
    return w;
}

class WidgetTouch : public uitest::UiTest {};

TEST_F(WidgetTouch, PressPhasesFollowWhereTheTouchIsReleased) {
    struct Case {
        const char* what;
        std::vector<eng::Vec2> moves;
        eng::Vec2 release;
        Phases expected;
    };
    // Only the release point decides between ENDED and CANCELED: leaving the box at (260, 150) and
    // coming back still ends as a press. Moves outside the box are heard too. The last case has no
    // move at all, so the widget must test the point of the release itself and not the last one it
    // was told of.
    const Case cases[] = {
        {"tap", {}, {150, 150}, {B, E}},
        {"drag inside", {{160, 160}, {190, 110}}, {190, 110}, {B, M, M, E}},
        {"released outside", {{260, 150}}, {260, 150}, {B, M, C}},
        {"out and back in", {{260, 150}, {120, 120}}, {120, 120}, {B, M, M, E}},
        {"released outside without a move", {}, {50, 50}, {B, C}},
    };
    for (const Case& c : cases) {
        Phases heard;
        auto w = box(heard);
        scene()->addChild(w.get());
        touchDown({150, 150});
        for (eng::Vec2 p : c.moves)
            touchMove(p);
        touchUp(c.release);
        EXPECT_EQ(heard, c.expected) << c.what;
        // Whichever way a press finishes, the highlight may not stay behind.
        EXPECT_FALSE(w->isHighlighted()) << c.what;
        w->removeFromParent();
    }
}

TEST_F(WidgetTouch, HighlightFollowsTheFingerDuringAPress) {
    Phases heard;
    auto w = box(heard);
    scene()->addChild(w.get());
    touchDown({150, 150});
    EXPECT_TRUE(w->isHighlighted());
    // Outside the box the highlight goes off, yet the press lives on: the move is heard, and
    // coming back lights the widget again.
    touchMove({300, 150});
    EXPECT_FALSE(w->isHighlighted());
    touchMove({150, 150});
    EXPECT_TRUE(w->isHighlighted());
    // The finger is inside the box here, where a release would give ENDED; a cancelled touch gives
    // CANCELED all the same.
    eng::EventDispatcher::instance().touchCancelled(0);
    EXPECT_FALSE(w->isHighlighted());
    EXPECT_EQ(heard, (Phases{B, M, M, C}));

    // Touch turned off in the middle of a press: the press is dropped and nothing more is heard.
    touchDown({150, 150});
    w->setTouchEnabled(false);
    EXPECT_FALSE(w->isHighlighted());
    touchUp({150, 150});
    // Only the BEGAN of the second press was added: turning touch off sends no CANCELED, and the
    // later release finds no press to end.
    EXPECT_EQ(heard, (Phases{B, M, M, C, B}));
}

TEST_F(WidgetTouch, OnlyAnEnabledWidgetShownOnScreenClaims) {
    struct Case {
        const char* what;
        std::function<void(Widget& w, Widget& parent)> change;
    };
    // Each case breaks one condition and leaves the others as they were. A widget scaled to zero
    // width covers no area, so no point can be inside it.
    const Case cases[] = {
        {"invisible", [](Widget& w, Widget&) { w.setVisible(false); }},
        {"parent invisible", [](Widget&, Widget& parent) { parent.setVisible(false); }},
        {"disabled", [](Widget& w, Widget&) { w.setEnabled(false); }},
        {"parent disabled", [](Widget&, Widget& parent) { parent.setEnabled(false); }},
        {"touch off", [](Widget& w, Widget&) { w.setTouchEnabled(false); }},
        {"not in the running scene", [](Widget&, Widget& parent) { parent.removeFromParent(); }},
        {"squashed flat", [](Widget& w, Widget&) { w.setScaleX(0); }},
    };
    for (const Case& c : cases) {
        Phases heard, heardBelow;
        // Stands at the same place under the tested widget and shows that an unclaimed touch goes
        // on to the next one.
        auto below = box(heardBelow);
        auto parent = Widget::create();
        auto w = box(heard);
        parent->addChild(w.get());
        scene()->addChild(below.get());
        scene()->addChild(parent.get());
        // Applied once both are in the scene, so the case that removes the parent has something to
        // remove.
        c.change(*w, *parent);
        touchDown({150, 150});
        touchUp({150, 150});
        EXPECT_TRUE(heard.empty()) << c.what;
        EXPECT_EQ(heardBelow, (Phases{B, E})) << c.what << ": the widget below should get the touch";
        // The listeners refer to this round's lists, so the boxes must leave the scene before the
        // lists go.
        scene()->removeAllChildren();
    }
}

TEST_F(WidgetTouch, TheWidgetOnTopSwallowsTheTouch) {
    Phases top, under;
    auto lower = box(under);
    auto upper = box(top);
    // The upper box is added first, but with the higher z order, so it's the z order and not the
    // order of adding that puts it on top.
    scene()->addChild(upper.get(), 1);
    scene()->addChild(lower.get(), 0);
    touchDown({150, 150});
    touchUp({150, 150});
    EXPECT_EQ(top, (Phases{B, E}));
    EXPECT_TRUE(under.empty());

    // A widget that doesn't swallow still hears its whole press, and the one below hears the same
    // touch as well.
    upper->setSwallowTouches(false);
    top.clear();
    touchDown({150, 150});
    touchUp({150, 150});
    EXPECT_EQ(top, (Phases{B, E}));
    EXPECT_EQ(under, (Phases{B, E}));
}

TEST_F(WidgetTouch, AChildWidgetIsPressedBeforeItsParent) {
    Phases parentHeard, childHeard;
    auto parent = box(parentHeard);
    auto child = box(childHeard);
    // box() puts it at (100, 100); at (0, 0) in its parent it covers the parent exactly, so the
    // touch is inside both.
    child->setPosition(0, 0);
    parent->addChild(child.get());
    scene()->addChild(parent.get());
    touchDown({150, 150});
    touchUp({150, 150});
    EXPECT_EQ(childHeard, (Phases{B, E}));
    EXPECT_TRUE(parentHeard.empty());
}

TEST_F(WidgetTouch, APartClippedAwayCannotBePressed) {
    Phases heard;
    auto panel = eng::ui::Layout::create();
    panel->setContentSize({150, 150}); // shows (0, 0)..(150, 150) of the box at (100, 100)..(200, 200)
    panel->setClippingEnabled(true);
    auto w = box(heard);
    panel->addChild(w.get());
    scene()->addChild(panel.get());
    // (180, 180) is inside the box but outside the 150 x 150 that the panel shows.
    touchDown({180, 180});
    touchUp({180, 180});
    EXPECT_TRUE(heard.empty());
    touchDown({120, 120});
    touchUp({120, 120});
    EXPECT_EQ(heard, (Phases{B, E}));

    heard.clear();
    // The same point works once clipping is off, so it's the clipping that kept the touch away,
    // not the panel's size.
    panel->setClippingEnabled(false);
    touchDown({180, 180});
    touchUp({180, 180});
    EXPECT_EQ(heard, (Phases{B, E}));
}

TEST_F(WidgetTouch, AWidgetMayRemoveItselfFromItsCallback) {
    auto w = Widget::create();
    w->setContentSize({100, 100});
    w->setAnchorPoint({0, 0});
    w->setTouchEnabled(true);
    int ended = 0;
    w->addTouchEventListener([&](Widget* sender, TouchEventType t) {
        if (t == E) {
            ++ended;
            sender->removeFromParent();
        }
    });
    scene()->addChild(w.get());
    // With the test's own pointer gone, removeFromParent in the callback gives up the scene's hold
    // while the widget is still handling its release. The widget has to last until the callback
    // has returned.
    w.reset(); // the scene holds it alone now
    touchDown({50, 50});
    touchUp({50, 50});
    // Runs the main loop once with the widget gone, as a later frame would in the game.
    frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(scene()->getChildren().size(), 0u);
}

TEST_F(WidgetTouch, ADragOverAButtonInAScrollViewScrollsAndCancelsThePress) {
    auto view = eng::ui::ScrollView::create();
    view->setContentSize({200, 200});
    view->setInnerContainerSize({200, 600});
    scene()->addChild(view.get());
    Phases heard;
    auto w = box(heard);
    w->setPosition(50, 450); // shown at (50, 50)..(150, 150): the inner container starts at y = -400
    view->addChild(w.get());
    // 200 - 600 = -400: at the start the top of the content meets the top of the view.
    ASSERT_EQ(view->getInnerContainerPosition(), (eng::Vec2{0, -400}));

    touchDown({100, 100});
    touchMove({100, 104}); // under the drag threshold: still a press
    EXPECT_TRUE(w->isHighlighted());
    EXPECT_EQ(view->getInnerContainerPosition().y, -400);
    touchMove({100, 130});
    EXPECT_FALSE(w->isHighlighted());
    // -400 + (130 - 104) = -374: scrolling counts from the previous touch point, and the 4 points
    // moved before the threshold aren't made up for.
    EXPECT_EQ(view->getInnerContainerPosition().y, -374); // the move that crossed the threshold counts
    touchUp({100, 130});
    // The content moved up by 26, so the box is shown at y 76..176 and the release at (100, 130)
    // is inside it. CANCELED therefore comes from the scrolling, not from where the finger was
    // lifted.
    EXPECT_EQ(heard, (Phases{B, M, M, C}));

    // (100, 100) is still on the moved box, and a tap there must work as a normal press: nothing
    // of the drag may linger.
    heard.clear();
    touchDown({100, 100});
    touchUp({100, 100});
    EXPECT_EQ(heard, (Phases{B, E}));
}

} // namespace
