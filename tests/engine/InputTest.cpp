// Touches reach the listeners of nodes drawn on top first; a swallowing claim hides the touch from the
// nodes below and from all-at-once listeners; moves and the end go to whoever claimed the began.
// Keys reach every key listener; the back key is code 6.
#include "EngineFixture.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"

using namespace eng;

namespace {

using Strings = std::vector<std::string>;

// Callbacks append to one shared log, so comparing it checks both who heard a touch and in what
// order.
class Input : public EngineFixture {
protected:
    // A square pad of 100 points whose lower-left corner is at (x, y); it claims touches inside it.
    Node* addPad(const std::string& name, float x, float y, int z, bool swallow, Node* parent = nullptr) {
        Node* pad = addNode(parent, z);
        pad->setName(name);
        pad->setPosition(x, y);
        pad->setContentSize({100, 100});
        auto l = TouchOneByOneListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, pad](Touch* t) {
            // Testing in the pad's own space keeps the hit area the same wherever the pad sits:
            // for a pad at (50, 50), a touch at (75, 75) becomes (25, 25) and hits, while (25, 25)
            // becomes (-25, -25) and misses.
            const Vec2 p = pad->convertToNodeSpace(t->getLocation());
            const bool hit = Rect{0, 0, 100, 100}.containsPoint(p);
            if (hit)
                log.push_back(pad->getName() + " began");
            // This result is the claim. Moves and the end come only to a listener that returned
            // true here, so the callbacks below do no hit test of their own.
            return hit;
        };
        l->onTouchMoved = [this, pad](Touch*) { log.push_back(pad->getName() + " moved"); };
        l->onTouchEnded = [this, pad](Touch*) { log.push_back(pad->getName() + " ended"); };
        l->onTouchCancelled = [this, pad](Touch*) { log.push_back(pad->getName() + " cancelled"); };
        pad->addEventListener(l);
        return pad;
    }
    void addAllAtOnce() {
        auto l = TouchAllAtOnceListener::create();
        l->onTouchesBegan = [this](const std::vector<Touch*>&) { log.push_back("all began"); };
        l->onTouchesMoved = [this](const std::vector<Touch*>&) { log.push_back("all moved"); };
        l->onTouchesEnded = [this](const std::vector<Touch*>&) { log.push_back("all ended"); };
        m_scene->addEventListener(l);
    }
    // The move is sent even when both points are equal, so a claimed tap logs a "moved" line
    // between began and ended.
    void tap(Vec2 at, Vec2 moveTo) {
        auto& d = EventDispatcher::instance();
        d.touchBegan(0, at);
        d.touchMoved(0, moveTo);
        d.touchEnded(0, moveTo);
    }
    Strings log;
};

// "bottom" covers (0..100, 0..100), "top" covers (50..150, 50..150) and is drawn over it.
struct TouchCase {
    // CaseName turns this into the test's name with "_" for anything but letters and digits, so
    // names must still differ after that.
    const char* name;
    // The bottom's flag matters too: when the top lets the touch through, a swallowing bottom
    // still keeps it from the all-at-once listener.
    bool topSwallows, bottomSwallows;
    Vec2 at, moveTo;
    Strings log;
};

// The pads overlap in (50..100, 50..100). (140, 140) lies in the top alone, and (10, 10) in the
// bottom alone, yet a touch dragged from one to the other stays with the top.
const TouchCase kTouches[] = {
    {"top swallows the overlap", true, true, {75, 75}, {75, 75}, {"top began", "top moved", "top ended"}},
    {"non-swallowing top passes the touch down",
     false,
     true,
     {75, 75},
     {75, 75},
     {"top began", "bottom began", "top moved", "bottom moved", "top ended", "bottom ended"}},
    {"nobody swallows so all hear",
     false,
     false,
     {75, 75},
     {75, 75},
     {"top began", "bottom began", "all began", "top moved", "bottom moved", "all moved", "top ended",
      "bottom ended", "all ended"}},
    {"outside the top only the bottom hears",
     true,
     true,
     {25, 25},
     {25, 25},
     {"bottom began", "bottom moved", "bottom ended"}},
    {"moves and end follow the claimer off its area",
     true,
     true,
     {140, 140},
     {10, 10},
     {"top began", "top moved", "top ended"}},
    {"a touch nobody claims reaches the all-at-once listener",
     true,
     true,
     {300, 300},
     {310, 300},
     {"all began", "all moved", "all ended"}},
};

class TouchOrder : public Input, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchOrder, WhoHearsWhat) {
    const TouchCase& c = GetParam();
    addAllAtOnce();
    // Both pads have z 0, so the order of these two calls is what puts "top" over "bottom".
    addPad("bottom", 0, 0, 0, c.bottomSwallows);
    addPad("top", 50, 50, 0, c.topSwallows);
    tap(c.at, c.moveTo);
    EXPECT_EQ(log, c.log);
    // Once ended, the touch must be forgotten, whether a pad claimed it or not.
    EXPECT_FALSE(EventDispatcher::instance().hasTouch(0));
}

INSTANTIATE_TEST_SUITE_P(Touches, TouchOrder, ::testing::ValuesIn(kTouches), CaseName());

TEST_F(Input, HigherZIsOnTopWhateverTheArrival) {
    // The high pad is added first, so arrival alone would put "low" over it; only z 5 against 1
    // can give this result.
    addPad("high", 50, 50, 5, true);
    addPad("low", 0, 0, 1, true);
    EventDispatcher::instance().touchBegan(0, {75, 75});
    EXPECT_EQ(log, Strings{"high began"});
}

TEST_F(Input, ParentHearsBeforeItsChildBehindIt) {
    Node* parent = addPad("parent", 0, 0, 0, true);
    // A negative z draws a child before its parent. This one covers the same square as the parent,
    // so at (25, 25) both could claim and the parent must win.
    addPad("child behind", 0, 0, -1, true, parent);
    addPad("child in front", 50, 50, 1, true, parent);
    EventDispatcher::instance().touchBegan(0, {25, 25});
    EventDispatcher::instance().touchEnded(0, {25, 25});
    // (75, 75) lies in all three pads, so only the child in front, asked first, may log.
    EventDispatcher::instance().touchBegan(1, {75, 75});
    EXPECT_EQ(log, (Strings{"parent began", "parent ended", "child in front began"}));
}

// Every pad covers (25, 25) and none swallows: the touch reaches them all, in the reverse of drawing
// order, through nested children behind and in front, equal z orders by arrival, and two listeners on
// one node (the later added first).
TEST_F(Input, EveryoneHearsInTheReverseOfDrawingOrder) {
    Node* a = addPad("a", 0, 0, 0, false);
    addPad("a behind 2", 0, 0, -2, false, a);
    addPad("a behind 1", 0, 0, -1, false, a);
    Node* a3 = addPad("a front 0", 0, 0, 0, false, a);
    addPad("a front 0 behind", 0, 0, -1, false, a3);
    addPad("a front 0 front", 0, 0, 1, false, a3);
    addPad("a front 3", 0, 0, 3, false, a);
    addPad("a front 0 later", 0, 0, 0, false, a);
    // z orders compare among siblings: b at -1 is drawn before a and its whole subtree, even
    // before "a behind 2", so it hears last.
    addPad("b", 0, 0, -1, false);
    Node* c = addPad("c", 0, 0, 2, false);
    auto second = TouchOneByOneListener::create();
    // Swallowing is not set on this listener, and the expected log needs the touch to pass on to
    // c's first one.
    second->onTouchBegan = [this](Touch*) {
        log.push_back("c again began");
        return true;
    };
    c->addEventListener(second);
    EventDispatcher::instance().touchBegan(0, {25, 25});
    EXPECT_EQ(log, (Strings{"c again began", "c began", "a front 3 began", "a front 0 later began",
                            "a front 0 front began", "a front 0 began", "a front 0 behind began", "a began",
                            "a behind 1 began", "a behind 2 began", "b began"}));
}

// The pads all cover (50, 50) and swallow, so any one of the upper four still listening would
// silence "bottom".
TEST_F(Input, HiddenPausedOrRemovedNodesDoNotHear) {
    addPad("bottom", 0, 0, 0, true);
    Node* hidden = addPad("hidden", 0, 0, 1, true);
    Node* holder = addNode(nullptr, 2);
    addPad("in hidden parent", 0, 0, 0, true, holder);
    Node* paused = addPad("paused", 0, 0, 3, true);
    Node* removed = addPad("removed", 0, 0, 4, true);
    hidden->setVisible(false);
    // The pad inside stays visible itself; its hidden parent alone must keep it from hearing.
    holder->setVisible(false);
    paused->pause();
    removed->removeFromParent();
    tap({50, 50}, {50, 50});
    EXPECT_EQ(log, (Strings{"bottom began", "bottom moved", "bottom ended"}));
}

TEST_F(Input, AClaimerHiddenMidTouchStillGetsTheEnd) {
    Node* pad = addPad("pad", 0, 0, 0, true);
    auto& d = EventDispatcher::instance();
    d.touchBegan(0, {50, 50});
    // Hiding stops a node from hearing new touches but does not undo a claim already made.
    pad->setVisible(false);
    d.touchEnded(0, {50, 50});
    EXPECT_EQ(log, (Strings{"pad began", "pad ended"}));
}

TEST_F(Input, ASceneChangeCancelsTouchesInFlight) {
    addPad("pad", 0, 0, 0, true);
    EventDispatcher::instance().touchBegan(0, {50, 50});
    // The fixture's m_scene still holds the old scene, so the pad is alive to hear the cancel. The
    // later end must add nothing to the log.
    Director::instance().replaceScene(Scene::create());
    EventDispatcher::instance().touchEnded(0, {50, 50});
    EXPECT_EQ(log, (Strings{"pad began", "pad cancelled"}));
}

TEST_F(Input, ASceneReplacedFromTouchBeganLeavesNoDanglingClaim) {
    // The claim is made while the old scene is being torn down; its end, after the old scene is
    // freed, must not reach back into it.
    Node* pad = addPad("pad", 0, 0, 0, true);
    auto replace = TouchOneByOneListener::create();
    replace->onTouchBegan = [](Touch*) {
        Director::instance().replaceScene(Scene::create());
        return true;
    };
    replace->onTouchEnded = [this](Touch*) { log.push_back("replacer ended"); };
    // Added after the pad's own listener, this one is asked first, so the scene is already
    // replaced before the pad's turn comes.
    pad->addEventListener(replace);
    // Without this the fixture's reference would keep the old scene alive and the test would not
    // reach the freed case. Afterwards addNode needs an explicit parent, as m_scene is null.
    m_scene.reset();
    EventDispatcher::instance().touchBegan(0, {50, 50});
    // A frame passes so that the move and the end arrive after the change of scene.
    step();
    EventDispatcher::instance().touchMoved(0, {60, 60});
    EventDispatcher::instance().touchEnded(0, {60, 60});
    EXPECT_EQ(log, Strings{}) << "the old scene's listeners are gone";
}

TEST_F(Input, BackKeyReachesEveryLiveKeyListener) {
    static_assert(static_cast<int>(KeyCode::Back) == 6);
    std::vector<KeyCode> heard;
    for (Node* n : {addNode(), addNode()}) {
        auto k = KeyboardListener::create();
        // The callbacks refer to a local of this test, so no key may be sent once the body has
        // returned.
        k->onKeyPressed = [&heard](KeyCode code) { heard.push_back(code); };
        n->addEventListener(k);
    }
    Node* paused = addNode();
    auto k = KeyboardListener::create();
    k->onKeyPressed = [&heard](KeyCode code) { heard.push_back(code); };
    paused->addEventListener(k);
    paused->pause();
    EventDispatcher::instance().keyPressed(KeyCode::Back);
    // Two entries, one for each running node: the first listener does not use up the key, and the
    // paused node adds none.
    EXPECT_EQ(heard, (std::vector<KeyCode>{KeyCode::Back, KeyCode::Back}));
}

TEST_F(Input, ListenersGoWithTheirNode) {
    Node* pad = addPad("pad", 0, 0, 0, true);
    // Comparing with the count taken before keeps the test independent of other listeners. No
    // frame runs in between, so the listener must go at the removal itself.
    const std::size_t before = EventDispatcher::instance().listenerCount();
    pad->removeFromParent();
    EXPECT_EQ(EventDispatcher::instance().listenerCount(), before - 1);
}

} // namespace
