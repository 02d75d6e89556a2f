// The scheduler's fixed order inside a frame, timer intervals on the 1/60 s step, one-shots, cancels and
// replacements from anywhere, pausing with the node, entries added mid-frame waiting a frame, and work
// posted from other threads running on the main thread.
#include "EngineFixture.h"

#include "engine/action/CallFunc.h"
#include "engine/action/RepeatForever.h"
#include "engine/director/Scheduler.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <thread>

using namespace eng;

namespace {

using Strings = std::vector<std::string>;

// A node that logs its label on every update and then runs an optional hook, so whatever the hook
// schedules comes after the entry in the log.
class Ticker : public Node {
public:
    static Ptr<Ticker> create(Strings& log, std::string name) {
        return Ptr<Ticker>(new Ticker(log, std::move(name)));
    }
    void update(float) override {
        m_log.push_back(m_label);
        if (onUpdate)
            onUpdate();
    }
    std::function<void()> onUpdate;

private:
    Ticker(Strings& log, std::string name) : m_log(log), m_label(std::move(name)) {}
    Strings& m_log;
    std::string m_label;
};

class SchedulerTest : public EngineFixture {
protected:
    Ticker* addTicker(const std::string& name) {
        auto t = Ticker::create(log, name);
        m_scene->addChild(t.get());
        return t.get();
    }
    // The label is copied into the callback, which outlives this call. The frame number is read
    // when the timer fires, not when it is made, so "late@30" means it ran in frame 30.
    std::function<void(float)> logger(const std::string& label) {
        return [this, label](float) { log.push_back(label + "@" + std::to_string(frame())); };
    }
    Strings log;
};

// The set-up order is mixed on purpose. Updates run in the order of the scheduleUpdate() calls, B,
// A, C, not in the order the nodes were added. The timer of C comes before that of A because it
// was made first, and the action leads although it was started last. The second frame must repeat
// the first exactly.
TEST_F(SchedulerTest, ActionsThenUpdatesInScheduleOrderThenTimersInCreationOrder) {
    Ticker* a = addTicker("update A");
    Ticker* b = addTicker("update B");
    Ticker* c = addTicker("update C");
    c->schedule([this](float) { log.push_back("timer of C"); }, 0, "t");
    b->scheduleUpdate();
    a->scheduleUpdate();
    a->schedule([this](float) { log.push_back("timer of A"); }, 0, "t");
    c->scheduleUpdate();
    c->runAction(RepeatForever::create(CallFunc::create([this] { log.push_back("action"); })));
    step(2);
    const Strings one = {"action", "update B", "update A", "update C", "timer of C", "timer of A"};
    Strings two = one;
    two.insert(two.end(), one.begin(), one.end());
    EXPECT_EQ(log, two);
}

// `fires` answers, for a frame number counted from 1, whether a timer with this interval should
// run in that frame.
struct IntervalCase {
    const char* name;
    float interval;
    std::function<bool(int frame)> fires;
};

// At 60 steps a second, 0.05 s is 3 frames and 0.1 s is 6. For 0.025 s, or 1.5 frames, the due
// times are 1.5, 3, 4.5 and 6, so it runs in frames 2, 3, 5 and 6: all but those where f % 3 is 1.
// Dropping the remainder would give every second frame instead.
const IntervalCase kIntervals[] = {
    {"zero runs every frame", 0, [](int) { return true; }},
    {"one step", 1.0f / 60, [](int) { return true; }},
    {"three steps", 0.05f, [](int f) { return f % 3 == 0; }},
    {"six steps", 0.1f, [](int f) { return f % 6 == 0; }},
    {"half a second", 0.5f, [](int f) { return f % 30 == 0; }},
    {"a step and a half carries the rest", 0.025f, [](int f) { return f % 3 != 1; }},
};

class SchedulerInterval : public SchedulerTest, public ::testing::WithParamInterface<IntervalCase> {};

// Runs 120 frames, so that a small rounding error which builds up over many intervals would move a
// firing to the wrong frame and show.
TEST_P(SchedulerInterval, FiresOnExactFrames) {
    const IntervalCase& c = GetParam();
    std::vector<int> got, want;
    addNode()->schedule([&](float) { got.push_back(frame()); }, c.interval, "tick");
    step(120);
    for (int f = 1; f <= 120; ++f)
        if (c.fires(f))
            want.push_back(f);
    EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(Intervals, SchedulerInterval, ::testing::ValuesIn(kIntervals), CaseName());

// The callback gets the time since its last run, about 0.1, not the 1/60 of a single frame. Twelve
// steps hold two intervals of six frames.
TEST_F(SchedulerTest, TimerIsToldTheTimeSinceItLastRan) {
    std::vector<float> passed;
    addNode()->schedule([&](float dt) { passed.push_back(dt); }, 0.1f, "tick");
    step(12);
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_NEAR(passed[0], 0.1f, 1e-5);
    EXPECT_NEAR(passed[1], 0.1f, 1e-5);
}

// A delay of zero still waits for the next frame, and half a second is 30 frames. Once it has run,
// a one-shot's key is free again.
TEST_F(SchedulerTest, OneShotsRunOnceAfterTheirDelay) {
    Node* n = addNode();
    n->scheduleOnce(logger("half second"), 0.5f, "late");
    n->scheduleOnce(logger("no delay"), 0, "soon");
    EXPECT_TRUE(n->isScheduled("late"));
    step(60);
    EXPECT_EQ(log, (Strings{"no delay@1", "half second@30"}));
    EXPECT_FALSE(n->isScheduled("late"));
    EXPECT_FALSE(n->isScheduled("soon"));
}

TEST_F(SchedulerTest, DelayThenRepeatsThenStops) {
    Node* n = addNode();
    // The arguments after the callback are interval, repeats and delay. The delay of 0.1 s puts
    // the first run in frame 6, and two repeats follow 3 frames apart, in 9 and 12: three runs in
    // all.
    Scheduler::instance().schedule(n, "burst", logger("burst"), 0.05f, 2, 0.1f);
    step(30);
    EXPECT_EQ(log, (Strings{"burst@6", "burst@9", "burst@12"}));
    EXPECT_FALSE(n->isScheduled("burst"));
}

// Three ways to cancel. "early" goes after 3 of its 6 frames, and "self" goes inside its first
// call. "killer" and "victim" are both due in frame 6, but the killer was made first, so it
// cancels the victim before its turn in that same frame. Its later calls cancel a key that is
// already gone, and its own beat goes on.
TEST_F(SchedulerTest, CancelBeforeDueFromItselfAndFromAnEarlierTimer) {
    Node* n = addNode();
    n->schedule(logger("cancelled early"), 0.1f, "early");
    n->schedule(
        [this, n](float) {
            log.push_back("self@" + std::to_string(frame()));
            n->unschedule("self");
        },
        0.05f, "self");
    n->schedule(
        [this, n](float) {
            log.push_back("killer@" + std::to_string(frame()));
            n->unschedule("victim");
        },
        0.1f, "killer");
    n->schedule(logger("victim"), 0.1f, "victim");
    step(3);
    n->unschedule("early");
    step(30);
    EXPECT_EQ(log, (Strings{"self@3", "killer@6", "killer@12", "killer@18", "killer@24", "killer@30"}));
}

// The new timer counts from zero: replaced after frame 3, it first runs in frame 3 + 6 = 9.
// Keeping the old count would make it run in frame 6. The count of one shows that no old entry
// stays behind.
TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesIt) {
    Node* n = addNode();
    n->schedule(logger("old"), 0.1f, "k");
    step(3);
    n->schedule(logger("new"), 0.1f, "k");
    step(15);
    EXPECT_EQ(log, (Strings{"new@9", "new@15"}));
    EXPECT_EQ(Scheduler::instance().timerCount(), 1u);
}

// The entry is replaced while its own callback is running. The new interval of 3 frames is counted
// from the next frame, so after frame 6 come 9 and 12.
TEST_F(SchedulerTest, ATimerReplacingItselfStartsAfreshNextFrame) {
    Node* n = addNode();
    n->schedule(
        [this, n](float) {
            log.push_back("slow@" + std::to_string(frame()));
            n->schedule(logger("fast"), 0.05f, "k");
        },
        0.1f, "k");
    step(12);
    EXPECT_EQ(log, (Strings{"slow@6", "fast@9", "fast@12"}));
}

// A runs in frames 1 to 3 and 14 to 18, B in all 18. The timer of A keeps the 3 frames it had
// counted and completes its six in frames 14, 15 and 16.
TEST_F(SchedulerTest, PauseStopsOnlyThatNodeAndKeepsItsTimersPlace) {
    Ticker* a = addTicker("A");
    Ticker* b = addTicker("B");
    a->scheduleUpdate();
    b->scheduleUpdate();
    a->schedule(logger("timer A"), 0.1f, "t");
    b->schedule(logger("timer B"), 0.1f, "t");
    step(3);
    a->pause();
    step(10);
    a->resume();
    step(5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A"), 3 + 5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "B"), 18);
    Strings timers;
    // Only the timer entries start with a small "t", as the update labels are "A" and "B".
    std::copy_if(log.begin(), log.end(), std::back_inserter(timers),
                 [](const std::string& s) { return s[0] == 't'; });
    // A counted 3 frames before the pause and needs 3 more after it.
    EXPECT_EQ(timers, (Strings{"timer B@6", "timer B@12", "timer A@16", "timer B@18"}));
}

// A timer may be set on a node that is off the scene, but it runs only in frames 3 and 6, the ones
// stepped with the node on the scene. The node is held here, so it survives each removal.
TEST_F(SchedulerTest, TimersRunOnlyWhileTheNodeIsOnTheScene) {
    Ptr<Node> n = Node::create();
    n->schedule(logger("t"), 0, "t");
    step(2);
    EXPECT_TRUE(log.empty()) << "a node off the scene is not running";
    m_scene->addChild(n.get());
    step();
    n->removeFromParent(false);
    step(2);
    EXPECT_TRUE(n->isScheduled("t")) << "taken off without cleanup, the timer only waits";
    m_scene->addChild(n.get());
    step();
    n->removeFromParent();
    EXPECT_FALSE(n->isScheduled("t")) << "cleanup cancels it";
    m_scene->addChild(n.get());
    step();
    EXPECT_EQ(log, (Strings{"t@3", "t@6"}));
}

// New entries wait even when their phase is still to come: frame 2's update sets a timer before
// that frame's timers run, yet it fires in frame 3. There it comes after "new timer", which was
// made earlier. "late update" was added to the scene first but scheduled second, so it runs
// second.
TEST_F(SchedulerTest, EntriesAddedDuringAFrameFirstRunInTheNext) {
    Ticker* late = addTicker("late update");
    Ticker* first = addTicker("first update");
    first->scheduleUpdate();
    first->onUpdate = [&] {
        // The hook runs in every frame; this check makes it schedule the one-shot just once.
        if (frame() == 2)
            first->scheduleOnce(logger("from update"), 0, "once");
    };
    addNode()->scheduleOnce(
        [&](float) {
            log.push_back("from timer@" + std::to_string(frame()));
            late->scheduleUpdate();
            late->schedule(logger("new timer"), 0, "new");
        },
        0, "spawner");
    step(3);
    EXPECT_EQ(log, (Strings{"first update", "from timer@1", "first update", "late update", "new timer@2",
                            "first update", "late update", "new timer@3", "from update@3"}));
}

// Both timers are due in frame 1. The first removes the node with cleanup, so the second must not
// run even though its turn comes in the same frame. The node is destroyed once that frame ends, so
// `n` must not be used after step().
TEST_F(SchedulerTest, ANodeRemovingItselfFromItsTimerSkipsItsLaterTimers) {
    bool destroyed = false;
    Node* n = addProbe(destroyed);
    n->schedule(
        [this, n](float) {
            log.push_back("remover");
            n->removeFromParent();
        },
        0, "a");
    n->schedule(logger("later"), 0, "b");
    step(3);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(log, Strings{"remover"});
}

TEST_F(SchedulerTest, WorkPostedFromOtherThreadsRunsOnTheMainThreadBeforeTheFrameInPostOrder) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    addTicker("update")->scheduleUpdate();
    std::vector<std::thread> posters;
    for (int i = 0; i < 2; ++i)
        posters.emplace_back([&, i] {
            // The posted work runs after these loops have ended, so `i` and `k` are captured by
            // value. It writes to the shared lists without a lock, which holds only because all of
            // it runs on the main thread.
            for (int k = 0; k < 50; ++k)
                Scheduler::instance().performInMainThread([&, i, k] {
                    log.push_back("posted " + std::to_string(i) + "." + std::to_string(k));
                    ranOn.push_back(std::this_thread::get_id());
                });
        });
    // Joining first makes sure all 100 posts are in before the log is checked and the frame is
    // stepped.
    for (auto& t : posters)
        t.join();
    EXPECT_TRUE(log.empty()) << "nothing runs before the next frame";
    // Work posted by posted work waits for the next frame. The outer call logs nothing, so the
    // first frame gives 100 posts and one update, 101 entries, and the inner one becomes entry 101
    // counted from zero.
    Scheduler::instance().performInMainThread([this] {
        Scheduler::instance().performInMainThread([this] { log.push_back("posted by posted work"); });
    });
    step(1);
    ASSERT_EQ(log.size(), 101u);
    EXPECT_EQ(log.back(), "update");
    // The two threads may interleave in any way, so order is checked for each thread separately.
    for (int i = 0; i < 2; ++i) {
        std::vector<std::string> mine;
        std::copy_if(log.begin(), log.end(), std::back_inserter(mine), [i](const std::string& l) {
            return l.starts_with("posted " + std::to_string(i) + ".");
        });
        ASSERT_EQ(mine.size(), 50u);
        for (int k = 0; k < 50; ++k)
            EXPECT_EQ(mine[k], "posted " + std::to_string(i) + "." + std::to_string(k));
    }
    EXPECT_TRUE(std::all_of(ranOn.begin(), ranOn.end(), [&](auto id) { return id == main; }));
    step(1);
    EXPECT_EQ(log[101], "posted by posted work");
    // Posted and then cleared before a step, so the work must never run.
    Scheduler::instance().performInMainThread([this] { log.push_back("dropped"); });
    Scheduler::instance().clear();
    step(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "dropped"), 0) << "a reset drops what was posted";
}

} // namespace
