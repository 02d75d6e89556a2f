// Finding and stopping actions, pausing them with their node, and callbacks that pull the node or its
// actions out from under the action that is running them.
#include "EngineFixture.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"

#include <functional>

using namespace eng;

namespace {

using ActionControl = EngineFixture;

// Both moves cover 60 in 60 frames, one unit a frame, so a position reads as the number of frames
// its move ran.
TEST_F(ActionControl, TagsFindAndStopOneAction) {
    Node* n = addNode();
    auto moveX = MoveBy::create(1, {60, 0});
    moveX->setTag(7);
    auto moveY = MoveBy::create(1, {0, 60});
    moveY->setTag(8);
    n->runAction(moveX);
    n->runAction(moveY);
    EXPECT_EQ(n->getActionByTag(7), moveX.get());
    EXPECT_EQ(n->getActionByTag(8), moveY.get());
    EXPECT_EQ(n->getActionByTag(9), nullptr);
    EXPECT_EQ(addNode()->getActionByTag(7), nullptr) << "tags are per node";
    step(10);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    step(10);
    // X stands at the 10 frames before the stop, while Y has gone on through all 20.
    EXPECT_FLOAT_EQ(n->getPositionX(), 10);
    EXPECT_FLOAT_EQ(n->getPositionY(), 20);
}

TEST_F(ActionControl, ActionsStepByTargetThenRunOrder) {
    Node* a = addNode();
    Node* b = addNode();
    std::vector<std::string> log;
    const auto every = [&log](const char* label) {
        return RepeatForever::create(CallFunc::create([&log, label] { log.push_back(label); }));
    };
    a->runAction(every("a1"));
    b->runAction(every("b1"));
    a->runAction(every("a2"));
    step();
    // a2 was started after b1 but steps before it, because actions are grouped by node and a came
    // first.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b1"}));
    a->stopAllActions();
    a->runAction(every("a3"));
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "a3"})) << "a target with no actions left loses its place";
}

// However an action leaves, the node's count of running actions and the grouping of a target's actions
// follow: a second action on a node that runs one again steps beside it, not in run order.
TEST_F(ActionControl, CountAndOrderFollowEveryWayAnActionEnds) {
    // Each case makes the short action tagged 5 leave in its own way, through end; left is the
    // count expected right afterwards, with a1 still running unless everything was stopped.
    const struct {
        const char* way;
        std::function<void(Node*, Action*)> end;
        int left; // actions the node still runs
    } cases[] = {
        {"stopped by tag", [](Node* n, Action*) { n->stopActionByTag(5); }, 1},
        {"stopped itself", [](Node* n, Action* a) { n->stopAction(a); }, 1},
        {"all stopped", [](Node* n, Action*) { n->stopAllActions(); }, 0},
        {"done", [this](Node*, Action*) { step(); }, 1},
        {"the director reset",
         [](Node* n, Action*) {
             // Without this hold, leaving the parent could destroy the node while the case still
             // needs it.
             Ptr<Node> keep(n);
             n->removeFromParent(false); // off the scene with its actions held, as the reset finds them
             eng::Director::instance().reset();
             // The later steps need a running scene, so a fresh one is put up after the reset and
             // the node moves into it.
             eng::Director::instance().runWithScene(eng::Scene::create());
             eng::Director::instance().getRunningScene()->addChild(n);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        Node* a = addNode();
        std::vector<std::string> log;
        const auto every = [&log](const char* label) {
            return RepeatForever::create(CallFunc::create([&log, label] { log.push_back(label); }));
        };
        // Shorter than one frame, so the single step of the "done" case finishes it.
        auto brief = DelayTime::create(0.01f);
        brief->setTag(5);
        a->runAction(brief);
        a->runAction(every("a1"));
        EXPECT_EQ(a->getNumberOfRunningActions(), 2);
        c.end(a, brief.get());
        EXPECT_EQ(a->getNumberOfRunningActions(), c.left);
        // Uses a's own parent because the reset case has put a new scene in place.
        Node* b = addNode(a->getParent());
        b->runAction(every("b1"));
        // Started after b1 on purpose: it can step ahead of b1 only if a has kept its place in the
        // order.
        a->runAction(every("a2"));
        log.clear();
        step();
        // With a1 left, a still stands before b and a2 joins it there; with none left, a2 puts a
        // behind b.
        EXPECT_EQ(log, c.left ? (std::vector<std::string>{"a1", "a2", "b1"})
                              : (std::vector<std::string>{"b1", "a2"}));
        // The endless calls refer to this round's log, so both nodes must leave before the next
        // case steps.
        a->removeFromParent();
        b->removeFromParent();
    }
}

TEST_F(ActionControl, StopAllActionsFreezesTheNode) {
    Node* n = addNode();
    n->runAction(MoveBy::create(1, {60, 0}));
    n->runAction(RepeatForever::create(MoveBy::create(0.5f, {0, 10})));
    step(6);
    // Stopped at 0.1 s, in the middle of both moves, so either one would still shift the node if
    // it lived on.
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    const Vec2 at = n->getPosition();
    step(60);
    EXPECT_EQ(n->getPosition(), at);
}

TEST_F(ActionControl, PausedTimeDoesNotCount) {
    Node* n = addNode();
    n->runAction(MoveTo::create(1, {60, 0}));
    step(10);
    n->pause();
    step(20);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10);
    n->resume();
    // Ten frames ran before the pause and 49 run now, 59 of the 60 the move needs; one more ends
    // it. Had the 20 paused frames counted, it would be over already.
    step(49);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    step();
    EXPECT_EQ(n->getPositionX(), 60);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ActionControl, ActionsWaitWhileTheNodeIsPausedOrOffTheScene) {
    Node* paused = addNode();
    paused->pause();
    paused->runAction(MoveBy::create(0.1f, {10, 0}));
    // No parent holds this node, so the Ptr keeps it alive until it joins the scene.
    Ptr<Node> offScene = Node::create();
    offScene->runAction(MoveBy::create(0.1f, {10, 0}));
    step(10);
    EXPECT_EQ(paused->getPositionX(), 0);
    EXPECT_EQ(offScene->getPositionX(), 0);
    paused->resume();
    m_scene->addChild(offScene.get());
    // Six frames are the whole 0.1 s: neither move used up any time while it waited.
    step(6);
    EXPECT_FLOAT_EQ(paused->getPositionX(), 10);
    EXPECT_FLOAT_EQ(offScene->getPositionX(), 10);
}

// Each case's action reaches "cut" at 0.05 s, in frame 3; no "after" may run from then on, and nothing
// may crash. Rounds that would begin again right after the cut begin with "after" to show it.
using Part = std::function<Ptr<FiniteTimeAction>()>;

// A row is handed makers rather than finished actions, so every place in the action it builds gets
// an instance of its own.
struct CutCase {
    const char* name;
    std::function<Ptr<Action>(const Part& cut, const Part& after)> make;
    bool removes; // the cut takes the node out of the scene, else it stops the node's actions
};

const CutCase kCuts[] = {
    {"remove self in a sequence",
     [](auto&, auto& after) {
         // RemoveSelf is the cut here, so the cut maker goes unused.
         return Sequence::create({wait(0.05f), RemoveSelf::create(), after()});
     },
     true},
    {"remove from parent in a spawn in a sequence",
     [](auto& cut, auto& after) {
         // Two places are watched: the call right behind the cut, and the one that waits for the
         // whole spawn.
         return Sequence::create(
             {Spawn::create({Sequence::create({wait(0.05f), cut(), after()}), MoveBy::create(1, {5, 0})}),
              after()});
     },
     true},
    {"stop all at the end of a repeat forever round",
     [](auto& cut, auto& after) {
         // The cut is the last child, so its round ends in the step that stops it. The next round
         // would open with "after" in that same frame.
         return RepeatForever::create(Sequence::create({after(), MoveBy::create(0.05f, {5, 0}), cut()}));
     },
     false},
    {"stop all in the middle of a repeat forever round",
     [](auto& cut, auto& after) {
         // The cut falls inside a round, with "after" due next in the same step.
         return RepeatForever::create(
             Sequence::create({wait(0.05f), cut(), after(), MoveBy::create(0.1f, {5, 0})}));
     },
     false},
    {"stop all at the end of a repeat round",
     [](auto& cut, auto& after) {
         // Two of the three rounds are still to come when the cut falls, and neither may begin.
         return Repeat::create(Sequence::create({after(), MoveBy::create(0.05f, {5, 0}), cut()}), 3);
     },
     false},
    {"stop all in a spawn before a sibling due in the same step",
     [](auto& cut, auto& after) {
         // Both children are due in frame 3 and the cut is listed first, so its effect must reach
         // the sibling within the step already under way.
         return Spawn::create(
             {Sequence::create({wait(0.05f), cut()}), Sequence::create({wait(0.05f), after()})});
     },
     false},
};

class ActionCut : public EngineFixture, public ::testing::WithParamInterface<CutCase> {};

TEST_P(ActionCut, NothingRunsAfterTheCut) {
    const CutCase& c = GetParam();
    bool destroyed = false;
    Node* n = addProbe(destroyed);
    int afterRuns = 0;
    const Part cut = [&]() -> Ptr<FiniteTimeAction> {
        return CallFunc::create([&] {
            if (c.removes)
                n->removeFromParent();
            else
                n->stopAllActions();
        });
    };
    const Part after = [&]() -> Ptr<FiniteTimeAction> {
        // Counts only from frame 3 on. Rounds that open with "after" run it in frame 1 as well,
        // before the cut, and that call is allowed.
        return CallFunc::create([&] { afterRuns += frame() >= 3; });
    };
    n->runAction(c.make(cut, after));
    // A second action on the same node shows that the cut ends all of the node's actions, not just
    // the one that ran it.
    n->runAction(MoveBy::create(1, {0, 60}));
    step(3);
    EXPECT_EQ(afterRuns, 0);
    // After a removal the node is gone, so n must not be used in this branch; only the flag is
    // read.
    if (c.removes) {
        EXPECT_TRUE(destroyed) << "a removed node lives until its frame ends, then goes";
    } else {
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
        const Vec2 at = n->getPosition();
        step(30);
        EXPECT_EQ(n->getPosition(), at);
        EXPECT_EQ(afterRuns, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Callbacks, ActionCut, ::testing::ValuesIn(kCuts), CaseName());

TEST_F(ActionControl, TargetDestroyedInsideItsOwnCallback) {
    // The node is held only by the test, so dropping that hold inside the callback destroys it there.
    bool destroyed = false;
    Ptr<ProbeNode> holder = ProbeNode::create(destroyed);
    // The node never joins a scene, and actions wait while a node is outside one, so it is entered
    // by hand.
    holder->onEnter();
    bool after = false;
    // The callback drops the node while its own sequence, the spawn around it and the outer
    // sequence are all in the middle of a step. The spawn's move and the last call would come next
    // and must not touch the dead node.
    holder->runAction(Sequence::create(
        {Spawn::create({Sequence::create({wait(0.05f), CallFunc::create([&] { holder.reset(); })}),
                        MoveBy::create(1, {10, 0})}),
         CallFunc::create([&] { after = true; })}));
    step(3);
    EXPECT_TRUE(destroyed);
    // Further steps show that nothing of the action is left behind to run later.
    step(3);
    EXPECT_FALSE(after);
}

TEST_F(ActionControl, StoppingAnotherNodesActionBeforeItsTurn) {
    Node* a = addNode();
    Node* b = addNode();
    // a starts its action first, so in frame 3 it steps before b and stops the move in time. At
    // one unit a frame, b has moved in frames 1 and 2 only.
    a->runAction(Sequence::create({wait(0.05f), CallFunc::create([b] { b->stopAllActions(); })}));
    b->runAction(MoveBy::create(1, {60, 0}));
    step(3);
    EXPECT_FLOAT_EQ(b->getPositionX(), 2) << "b's action is after a's, so it missed the third step";
}

} // namespace
