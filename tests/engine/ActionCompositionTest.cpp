// When the parts of sequences, spawns and repeats run, in frames: the time between children is split
// exactly, instant children at one time run in one step in order, and endless repeats carry the time
// left over into the next round.
#include "EngineFixture.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"

#include <functional>

using namespace eng;

namespace {

using Mark = std::function<Ptr<FiniteTimeAction>(const std::string& label)>;
using Strings = std::vector<std::string>;

// One row of the table: make builds the action, using the Mark it is given for the labelled calls,
// and the test steps it for the given frames. The whole log must match, so a call that is missing,
// extra or out of order fails.
struct TimingCase {
    const char* name;
    std::function<Ptr<Action>(const Mark&)> make;
    int frames;
    Strings log; // "label@frame"
};

const TimingCase kTimings[] = {
    {"call after a delay",
     [](const Mark& m) {
         return Sequence::create({wait(0.1f), m("A")});
     },
     10,
     {"A@6"}},
    {"instants at one time run in order",
     [](const Mark& m) {
         // Even instants wait for the first step, frame 1; runAction itself runs none of them.
         return Sequence::create({m("A"), m("B"), m("C")});
     },
     3,
     {"A@1", "B@1", "C@1"}},
    {"left over time goes on to the next child",
     [](const Mark& m) {
         return Sequence::create({wait(0.1f), m("A"), m("B"), wait(0.05f), m("C")});
     },
     12,
     {"A@6", "B@6", "C@9"}},
    {"delays of part frames add up exactly",
     [](const Mark& m) {
         // The delays end at 1.5, 3 and 4.5 frames, so the calls come in frames 2, 3 and 5.
         // Starting each delay afresh at a frame's edge would give 2, 4 and 6.
         return Sequence::create({wait(0.025f), m("A"), wait(0.025f), m("B"), wait(0.025f), m("C")});
     },
     8,
     {"A@2", "B@3", "C@5"}},
    {"spawn runs its children side by side",
     [](const Mark& m) {
         // C is last in the list but first in the log, because the other two children still wait.
         return Spawn::create(
             {Sequence::create({wait(0.1f), m("A")}), Sequence::create({wait(0.05f), m("B")}), m("C")});
     },
     10,
     {"C@1", "B@3", "A@6"}},
    {"repeat",
     [](const Mark& m) {
         // The 12 frames after the third call would show a fourth round.
         return Repeat::create(Sequence::create({wait(0.1f), m("A")}), 3);
     },
     30,
     {"A@6", "A@12", "A@18"}},
    {"repeat of an instant",
     [](const Mark& m) { return Repeat::create(m("A"), 3); },
     3,
     {"A@1", "A@1", "A@1"}},
    {"repeat and spawn nested in a sequence",
     [](const Mark& m) {
         // The second round ends in frame 6 and the spawn begins in that same step, so B is logged
         // there. The spawn lasts as long as its longest child, six frames more, and D follows C
         // in frame 12.
         return Sequence::create({Repeat::create(Sequence::create({wait(0.05f), m("A")}), 2),
                                  Spawn::create({m("B"), Sequence::create({wait(0.1f), m("C")})}), m("D")});
     },
     20,
     {"A@3", "A@6", "B@6", "C@12", "D@12"}},
    {"repeat forever on whole frames",
     [](const Mark& m) {
         return RepeatForever::create(Sequence::create({wait(0.1f), m("A")}));
     },
     30,
     {"A@6", "A@12", "A@18", "A@24", "A@30"}},
    {"repeat forever carries part frames over",
     [](const Mark& m) {
         // Rounds of 1.5 frames end at 1.5, 3, 4.5, 6 and so on, which gives eight calls in 12
         // frames in steps of one and two.
         return RepeatForever::create(Sequence::create({wait(0.025f), m("A")}));
     },
     12,
     {"A@2", "A@3", "A@5", "A@6", "A@8", "A@9", "A@11", "A@12"}},
    {"a new round starts in the step the last one ended",
     [](const Mark& m) {
         // The round that ends with B in frame 3 is followed at once by the next round's A, so
         // both carry the same frame.
         return RepeatForever::create(Spawn::create({m("A"), Sequence::create({wait(0.05f), m("B")})}));
     },
     9,
     {"A@1", "B@3", "A@3", "B@6", "A@6", "B@9", "A@9"}},
};

class ActionTiming : public EngineFixture, public ::testing::WithParamInterface<TimingCase> {
protected:
    // The calls it makes write to this fixture's log through the captured pointer, with the frame
    // they run in.
    Mark marker() {
        return [this](const std::string& label) {
            return CallFunc::create([this, label] { log.push_back(label + "@" + std::to_string(frame())); });
        };
    }
    Strings log;
};

TEST_P(ActionTiming, ChildrenRunInTheirFrames) {
    const TimingCase& c = GetParam();
    // Marks are the fixture's frame numbers, so the action has to start before the first step.
    addNode()->runAction(c.make(marker()));
    step(c.frames);
    EXPECT_EQ(log, c.log);
}

INSTANTIATE_TEST_SUITE_P(Composed, ActionTiming, ::testing::ValuesIn(kTimings), CaseName());

using ComposedAction = EngineFixture;

TEST_F(ComposedAction, RepeatForeverDoesNotDriftOverManyRounds) {
    Node* n = addNode();
    int fired = 0, last = 0;
    n->runAction(RepeatForever::create(Sequence::create({wait(0.1f), CallFunc::create([&] {
                                                             ++fired;
                                                             last = frame();
                                                         })})));
    step(6000);
    EXPECT_EQ(fired, 1000);
    // 6000 frames hold 1000 rounds of six. Time lost in each round would add up and move the last
    // call away from frame 6000.
    EXPECT_EQ(last, 6000);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
}

TEST_F(ComposedAction, RepeatForeverOfAPartFrameMoveKeepsItsRate) {
    // 0.04 s rounds are 2.4 frames: one second holds 25 of them, not the 20 a per-step restart would give.
    Node* n = addNode();
    n->runAction(RepeatForever::create(MoveBy::create(0.04f, {1, 0})));
    step(60);
    // The position is a sum of many float steps, so it is compared with a tolerance.
    EXPECT_NEAR(n->getPositionX(), 25, 1e-3);
}

TEST_F(ComposedAction, AnEmptySequenceEndsInItsFirstStep) {
    Node* n = addNode();
    n->runAction(Sequence::create({}));
    // An empty sequence still counts as running until a step finds it done.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    step();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ComposedAction, ActionRunFromACallbackTakesItsFirstStepNextFrame) {
    Node* n = addNode();
    n->runAction(Sequence::create({wait(0.05f), CallFunc::create([n] {
                                       n->runAction(MoveBy::create(0.05f, {30, 0}));
                                   })}));
    // The callback runs in frame 3 and starts the move there, but the move takes no part in that
    // step. Its first is frame 4, a third of 0.05 s, hence 10 of 30, and frame 6 completes it.
    step(3);
    EXPECT_EQ(n->getPositionX(), 0);
    step();
    EXPECT_FLOAT_EQ(n->getPositionX(), 10);
    step(2);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ComposedAction, ACloneRunsOnItsOwnFromTheStart) {
    Node* a = addNode();
    Node* b = addNode();
    Strings log;
    auto original =
        Sequence::create({MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { log.push_back("done"); })});
    a->runAction(original);
    step(3);
    // The original is halfway when it is cloned. The clone starts from zero, so three steps later
    // a has arrived at 10 while b is at 5.
    b->runAction(original->clone());
    step(3);
    EXPECT_FLOAT_EQ(a->getPositionX(), 10);
    EXPECT_FLOAT_EQ(b->getPositionX(), 5);
    EXPECT_EQ(log, Strings{"done"});
    step(3);
    EXPECT_FLOAT_EQ(b->getPositionX(), 10);
    // The clone carries the callback as well, and both write to the one log.
    EXPECT_EQ(log, (Strings{"done", "done"}));
}

TEST_F(ComposedAction, AMissingChildIsReportedAndSkipped) {
    // Set up before the actions are created, so lines logged during creation are caught too.
    LogCapture capture;
    Node* n = addNode();
    bool called = false;
    n->runAction(Sequence::create({nullptr, CallFunc::create([&] { called = true; })}));
    n->runAction(RepeatForever::create(nullptr));
    step();
    EXPECT_TRUE(called);
    // One line for each of the two nulls; the call after the null child still ran.
    EXPECT_EQ(capture.lines.size(), 2u);
}

} // namespace
