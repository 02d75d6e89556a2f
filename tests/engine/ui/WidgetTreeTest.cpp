// Finding widgets by name and cloning widget trees.
#include "UiTest.h"

#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"

using namespace eng::ui;

namespace {

class WidgetTree : public uitest::UiTest {
protected:
    // root
    //   row (Layout) -> ok (Button), label (Text)
    //   list (ScrollView) -> item (Button, in the inner container) -> label (Text)
    eng::Ptr<Layout> tree() {
        // Must come before the buttons are made, since they look up their pictures as frames and
        // SetUp has emptied the frame cache.
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile("layouts/ui.plist");
        auto root = Layout::create();
        root->setName("root");
        auto row = Layout::create();
        row->setName("row");
        row->setBackgroundColor({1, 2, 3});
        auto ok = Button::create("btn_n.png", "btn_p.png", "", TextureResType::Frame);
        ok->setName("ok");
        ok->setTag(5);
        ok->setUserData(42);
        ok->setContentSize({80, 30});
        ok->setPosition(10, 20);
        // The two scales differ, so a clone that mixed up x and y would show.
        ok->setScale(2, 3);
        ok->setRotation(30);
        ok->setOpacity(100);
        ok->setColor({9, 8, 7});
        ok->setTitleText("好");
        ok->setTitleColor({100, 52, 16});
        ok->setBright(false);
        auto label = Text::create("one", "Arial", 18);
        label->setName("label");
        // The button is added first but with the higher z order, so the order of adding and the
        // drawing order disagree. The clone test checks that the 3 is carried over.
        row->addChild(ok.get(), 3);
        row->addChild(label.get(), -1);
        auto list = ScrollView::create();
        list->setName("list");
        list->setContentSize({100, 100});
        list->setPosition(200, 200);
        list->setInnerContainerSize({100, 500});
        list->setBounceEnabled(true);
        auto item = Button::create("btn_n.png", "", "", TextureResType::Frame);
        item->setName("item");
        // Shares its name with the label in the row, which lets the tests tell which of the two a
        // search meets first.
        auto deep = Text::create("deep");
        deep->setName("label");
        item->addChild(deep.get());
        // The scroll view hands the child on to its inner container, so the item's parent is that
        // container and not the list itself.
        list->addChild(item.get());
        root->addChild(row.get());
        root->addChild(list.get());
        // The local pointers end here and the children live on through their parents, so a caller
        // must keep the returned root for as long as it uses any widget found in it.
        return root;
    }
};

TEST_F(WidgetTree, SeekFindsWidgetsDepthFirstIncludingTheRoot) {
    auto root = tree();
    EXPECT_EQ(seekWidgetByName(root.get(), "root"), root.get());
    Widget* item = seekWidgetByName(root.get(), "item");
    ASSERT_NE(item, nullptr);
    // The search goes through the scroll view's inner container, which the caller needn't know of.
    EXPECT_EQ(item->getParent(),
              static_cast<ScrollView*>(seekWidgetByName(root.get(), "list"))->getInnerContainer());
    // Depth-first: the label under "row" comes before the one inside the scroll view.
    EXPECT_EQ(seekWidgetByName(root.get(), "label")->getParent(), seekWidgetByName(root.get(), "row"));
    // A search starts at the widget it's given, so from the item it finds the other label of that
    // name.
    EXPECT_EQ(seekWidgetByName(item, "label")->getParent(), item);
    // An unknown name and a null root both answer nullptr, so a lookup can be tried without a
    // check before it.
    EXPECT_EQ(seekWidgetByName(root.get(), "nobody"), nullptr);
    EXPECT_EQ(seekWidgetByName(nullptr, "root"), nullptr);
    EXPECT_EQ(seekWidgetByTag(root.get(), 5), seekWidgetByName(root.get(), "ok"));
    EXPECT_NE(seekWidget<Button>(root.get(), "ok"), nullptr);
    // The name is there but belongs to a Button; the typed lookup answers nullptr instead of
    // casting to the wrong kind.
    EXPECT_EQ(seekWidget<Text>(root.get(), "ok"), nullptr);
}

TEST_F(WidgetTree, CloneCopiesTheWholeTreeWithItsProperties) {
    auto root = tree();
    eng::Ptr<Widget> copy = root->clone();
    auto* ok = seekWidget<Button>(root.get(), "ok");
    auto* okCopy = seekWidget<Button>(copy.get(), "ok");
    ASSERT_NE(okCopy, nullptr);
    // The copy must be an object of its own, or the comparisons below would read the original and
    // pass whatever clone() does.
    EXPECT_NE(okCopy, ok);
    EXPECT_EQ(okCopy->getTag(), 5);
    EXPECT_EQ(okCopy->getUserData(), 42);
    EXPECT_EQ(okCopy->getLocalZOrder(), 3);
    EXPECT_EQ(okCopy->getContentSize(), (eng::Size{80, 30}));
    // The given size has to be carried over as a given one, not just as a number, and the picture
    // inside must be stretched to it as well.
    EXPECT_TRUE(okCopy->hasCustomSize());
    EXPECT_EQ(okCopy->getNormalRenderer()->getContentSize(), (eng::Size{80, 30}));
    EXPECT_EQ(okCopy->getPosition(), (eng::Vec2{10, 20}));
    EXPECT_EQ(okCopy->getScaleX(), 2);
    EXPECT_EQ(okCopy->getScaleY(), 3);
    EXPECT_EQ(okCopy->getRotation(), 30);
    EXPECT_EQ(okCopy->getOpacity(), 100);
    EXPECT_EQ(okCopy->getColor(), (eng::Color3B{9, 8, 7}));
    EXPECT_EQ(okCopy->getTitleText(), "好");
    EXPECT_EQ(okCopy->getTitleColor(), (eng::Color3B{100, 52, 16}));
    // Bright and touch are separate states: the copy is dimmed like the original and still takes
    // touches.
    EXPECT_FALSE(okCopy->isBright());
    EXPECT_TRUE(okCopy->isTouchEnabled());
    // The pointers are compared: both buttons refer to the same frame object, so cloning makes no
    // second one.
    EXPECT_EQ(okCopy->getPressedRenderer()->getSpriteFrame(), ok->getPressedRenderer()->getSpriteFrame());

    auto* rowCopy = seekWidget<Layout>(copy.get(), "row");
    EXPECT_TRUE(rowCopy->isBackgroundColorEnabled());
    EXPECT_EQ(rowCopy->getBackgroundColor(), (eng::Color3B{1, 2, 3}));
    // Both labels were copied, and the one under the row is still met first, so the order of the
    // tree is kept.
    EXPECT_EQ(seekWidget<Text>(copy.get(), "label")->getString(), "one");
    EXPECT_EQ(seekWidget<Text>(copy.get(), "label")->getFontSize(), 18);

    auto* listCopy = seekWidget<ScrollView>(copy.get(), "list");
    EXPECT_EQ(listCopy->getInnerContainerSize(), (eng::Size{100, 500}));
    EXPECT_TRUE(listCopy->isBounceEnabled());
    Widget* itemCopy = seekWidgetByName(copy.get(), "item");
    ASSERT_NE(itemCopy, nullptr);
    // The item must be in the container that the cloned list scrolls. In any other parent it would
    // be found by name but wouldn't move with the list.
    EXPECT_EQ(itemCopy->getParent(), listCopy->getInnerContainer());
    EXPECT_EQ(seekWidget<Text>(itemCopy, "label")->getString(), "deep");
}

TEST_F(WidgetTree, ACloneIsIndependentAndHasNoTouchCallback) {
    auto root = tree();
    int originalPresses = 0;
    // The original never enters the scene, so a count above 0 could only come from a callback that
    // was copied along.
    seekWidgetByName(root.get(), "ok")->addTouchEventListener([&](Widget*, TouchEventType t) {
        if (t == TouchEventType::ENDED)
            ++originalPresses;
    });
    eng::Ptr<Widget> copy = root->clone();
    auto* okCopy = seekWidget<Button>(copy.get(), "ok");
    // Changes text, position and the tree itself on the copy; the checks after it read the same
    // things on the original.
    okCopy->setTitleText("changed");
    okCopy->setPosition(0, 0);
    seekWidget<Text>(copy.get(), "label")->setString("two");
    seekWidgetByName(copy.get(), "item")->removeFromParent();
    auto* ok = seekWidget<Button>(root.get(), "ok");
    EXPECT_EQ(ok->getTitleText(), "好");
    EXPECT_EQ(ok->getPosition(), (eng::Vec2{10, 20}));
    EXPECT_EQ(seekWidget<Text>(root.get(), "label")->getString(), "one");
    EXPECT_NE(seekWidgetByName(root.get(), "item"), nullptr);

    // Pressing the copy does not reach the original's callback.
    okCopy->setBright(true);
    // Anchored at its corner, at (0, 0), unscaled and unrotated, the 80 x 30 button covers the
    // point (5, 5). Its parents were never moved, so its own position is also its place on the
    // screen.
    okCopy->setAnchorPoint({0, 0});
    okCopy->setScale(1);
    okCopy->setRotation(0);
    scene()->addChild(copy.get());
    touchDown({5, 5});
    // Proves that the touch reached the copy; without this a count of 0 would mean nothing.
    EXPECT_TRUE(okCopy->isHighlighted());
    touchUp({5, 5});
    EXPECT_EQ(originalPresses, 0);
}

} // namespace
