/*
 * Checks which calls a skeleton's listener gets, in what order and on which frame. The fixture
 * puts a hero in a fresh scene and writes each call down as a short text; a test sets animations,
 * runs frames through hear() and compares the joined texts with one expected line. Changing a
 * track takes effect on getCurrent() at once, but the listener hears of it only while a frame
 * runs. At normal speed frame n brings a track to n/60 s, so an event at 0.25 s is expected on
 * frame 15.
 */
#include "AnimTestSupport.h"

#include "engine/anim/SkeletonAnimation.h"

#include <sstream>

namespace {

using eng::Ptr;
using eng::SkeletonAnimation;
using eng::SkeletonEventType;

// What the listener heard, one "frame:type:name:loops" item per call, frames counted from 1.
class SkeletonEventsTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        restart();
    }
    // A new scene and hero, with the frame count back at 0.
    void restart() {
        // The order matters: the hero is added to the scene made here, and the frame count starts
        // again with it, so expected texts can count from 1 in each case of a table.
        freshScene();
        hero = SkeletonAnimation::createWithFile("hero/hero.json", "hero/hero.atlas");
        ASSERT_TRUE(hero);
        scene->addChild(hero.get());
        // The listener compares with a raw pointer taken now and not with the hero field, because
        // one test sets that field to null while the node is still playing.
        SkeletonAnimation* expected = hero.get();
        hero->setListener([this, expected](SkeletonAnimation* node, int track, SkeletonEventType type,
                                           const std::string& name, int loops) {
            EXPECT_EQ(node, expected);
            std::ostringstream item;
            // The director's count goes up only after the frame's calls, so it still reads 0
            // during the first frame; adding 1 makes that frame number 1.
            item << eng::Director::instance().frameCount() + 1 << ":" << typeName(type) << ":" << name << ":"
                 << loops;
            if (track != 0)
                item << "@" << track;
            // The call is recorded before onCall runs, so whatever onCall changes in the node, the
            // call that triggered it is already in the list.
            heard.push_back(item.str());
            if (onCall)
                onCall(node, type, name);
        });
        heard.clear();
        // Drops the action of an earlier case. A test that uses onCall in a loop must therefore
        // set it after restart().
        onCall = nullptr;
    }
    static std::string typeName(SkeletonEventType type) {
        // Indexed by the enum's value, so the names must stay in the enum's order.
        static const char* kTypes[] = {"start", "end", "complete", "event"};
        return kTypes[static_cast<int>(type)];
    }
    // Runs n more frames and joins what they reported with spaces. Anything recorded earlier is
    // dropped first, so calls made outside a frame must be checked through heard directly. Frame
    // numbers carry on from the previous hear().
    std::string hear(int n) {
        heard.clear();
        frames(n);
        std::string all;
        for (const std::string& h : heard)
            all += (all.empty() ? "" : " ") + h;
        return all;
    }

    Ptr<SkeletonAnimation> hero;
    std::vector<std::string> heard;
    // Optional action that a test runs from inside the listener; null means only record.
    std::function<void(SkeletonAnimation*, SkeletonEventType, const std::string&)> onCall;
};

// attack: 0.5 s, events "hit" at 0.25 and "end" at 0.5. walk: 1 s, "step" at 0 and "mid" at 0.5.
TEST_F(SkeletonEventsTest, UnloopedStartsEventsAndCompletesOnce) {
    hero->setAnimation(0, "attack", false);
    EXPECT_TRUE(heard.empty()); // nothing inside setAnimation
    // A one-shot with nothing after it ends where it completes; the track is then empty.
    EXPECT_EQ(hear(60),
              "1:start:attack:0 15:event:hit:0 30:event:end:0 30:complete:attack:1 30:end:attack:1");
    EXPECT_EQ(hero->getCurrent(0), nullptr);
    hero->setAnimation(0, "walk", true);
    EXPECT_EQ(hear(1), "61:start:walk:0 61:event:step:0");
}

TEST_F(SkeletonEventsTest, LoopedFiresEveryEventOncePerLoop) {
    hero->setAnimation(0, "walk", true);
    // At a loop's end the complete call carries the new count, and the event at time 0 of the next
    // loop follows on the same frame with that count: frame 60 gives complete 1, then step 1.
    EXPECT_EQ(hear(120), "1:start:walk:0 1:event:step:0 30:event:mid:0 60:complete:walk:1 60:event:step:1 "
                         "90:event:mid:1 120:complete:walk:2 120:event:step:2");
    // The track is empty at once, but the end call waits for the next frame, 121, and carries the
    // 2 loops played.
    hero->clearTracks();
    EXPECT_EQ(hero->getCurrent(0), nullptr);
    EXPECT_EQ(hear(2), "121:end:walk:2");
}

TEST_F(SkeletonEventsTest, AnEventAtTheEndFiresBeforeTheLoopCompletes) {
    hero->setAnimation(0, "attack", true);
    // Frame 31 is included to show that the event at 0.5 s, the very end of the loop, is not fired
    // again when the next loop begins.
    EXPECT_EQ(hear(31), "1:start:attack:0 15:event:hit:0 30:event:end:0 30:complete:attack:1");
    EXPECT_EQ(hear(30), "45:event:hit:1 60:event:end:1 60:complete:attack:2");
}

// Loop ends and events land on the same frames however the time comes: a loop ending exactly on a frame,
// several loops in one step, time scales changed mid-loop, the animation set again mid-loop or on the frame
// a loop ends. Each step is "frames@scale" (the node's time scale), "entryS" (the entry's time scale) or
// "set" (walk set again).
TEST_F(SkeletonEventsTest, LoopEdgesLandOnTheSameFrames) {
    // Example for "faster, then slower": after 20 frames the track is at 20/60 s. At scale 3 it
    // gains 3/60 a frame, so it passes 30/60 on frame 24 and 60/60 on frame 34, and stands at
    // 80/60 after frame 40. At scale 0.5 it reaches 90/60, the next "mid", 20 frames later, on
    // frame 60.
    const struct {
        const char* why;
        std::vector<std::string> steps;
        const char* expected;
    } cases[] = {
        {"five loops of exactly 60 frames",
         {"300@1"},
         "1:start:walk:0 1:event:step:0 30:event:mid:0 60:complete:walk:1 60:event:step:1 90:event:mid:1 "
         "120:complete:walk:2 120:event:step:2 150:event:mid:2 180:complete:walk:3 180:event:step:3 "
         "210:event:mid:3 240:complete:walk:4 240:event:step:4 270:event:mid:4 300:complete:walk:5 "
         "300:event:step:5"},
        {"half speed, 120 frames a loop",
         {"241@0.5"},
         "1:start:walk:0 1:event:step:0 60:event:mid:0 120:complete:walk:1 120:event:step:1 180:event:mid:1 "
         "240:complete:walk:2 240:event:step:2"},
        {"several loops in one step",
         {"3@150"},
         "1:start:walk:0 1:event:step:0 1:event:mid:0 1:complete:walk:1 1:event:step:1 1:event:mid:1 "
         "1:complete:walk:2 1:event:step:2 1:event:mid:2 2:complete:walk:3 2:event:step:3 2:event:mid:3 "
         "2:complete:walk:4 2:event:step:4 2:event:mid:4 2:complete:walk:5 2:event:step:5 3:event:mid:5 "
         "3:complete:walk:6 3:event:step:6 3:event:mid:6 3:complete:walk:7 3:event:step:7 3:event:mid:7"},
        {"faster, then slower, mid-loop",
         {"20@1", "20@3", "25@0.5", "30@2"},
         "1:start:walk:0 1:event:step:0 24:event:mid:0 34:complete:walk:1 34:event:step:1 60:event:mid:1 "
         "79:complete:walk:2 79:event:step:2 94:event:mid:2"},
        {"the entry's own time scale changed mid-loop",
         {"20@1", "entry2", "20@1", "entry0.5", "30@1"},
         "1:start:walk:0 1:event:step:0 25:event:mid:0 40:complete:walk:1 40:event:step:1"},
        {"set again mid-loop",
         {"45@1", "set", "70@1"},
         "1:start:walk:0 1:event:step:0 30:event:mid:0 46:end:walk:0 46:start:walk:0 46:event:step:0 "
         "75:event:mid:0 105:complete:walk:1 105:event:step:1"},
        {"set again on the frame a loop ends",
         {"60@1", "set", "61@1"},
         "1:start:walk:0 1:event:step:0 30:event:mid:0 60:complete:walk:1 60:event:step:1 61:end:walk:1 "
         "61:start:walk:0 61:event:step:0 90:event:mid:0 120:complete:walk:1 120:event:step:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        restart();
        hero->setAnimation(0, "walk", true);
        std::string all;
        for (const std::string& step : c.steps) {
            if (step == "set") {
                hero->setAnimation(0, "walk", true);
                continue;
            }
            // This matches only at the start of the step. It must come before the search for '@',
            // which an entry step does not have; without the continue, stof would be given the
            // whole text and throw.
            if (step.rfind("entry", 0) == 0) {
                hero->getCurrent(0)->setTimeScale(std::stof(step.substr(5)));
                continue;
            }
            const std::size_t at = step.find('@');
            hero->setTimeScale(std::stof(step.substr(at + 1)));
            const std::string heardNow = hear(std::stoi(step.substr(0, at)));
            // A stretch may be silent, as the last 30 frames of the entry case are; skipping it
            // avoids a stray space in the joined text.
            if (!heardNow.empty())
                all += (all.empty() ? "" : " ") + heardNow;
        }
        EXPECT_EQ(all, c.expected);
    }
}

// A step of 500 loops reports only the last 64 of them and their events, then goes on from there.
TEST_F(SkeletonEventsTest, AHugeStepReportsItsLastLoops) {
    // 30000 / 60 is 500 s a frame, which is 500 loops of the 1 s walk.
    hero->setTimeScale(30000);
    hero->setAnimation(0, "walk", true);
    for (int frame = 1; frame <= 2; ++frame) {
        SCOPED_TRACE(frame);
        hear(1);
        const int last = 500 * frame;
        // Each of the 64 loops gives step, mid and complete, and the loop just begun adds one more
        // step. Frame 1 also has the start call, so it gives 194 items and frame 2 gives 193. The
        // first step reported is 500 - 64 = 436, then 1000 - 64 = 936.
        ASSERT_EQ(heard.size(), frame == 1 ? 1 + 3 * 64 + 1 : 3 * 64 + 1);
        EXPECT_EQ(heard[frame == 1 ? 1 : 0],
                  std::to_string(frame) + ":event:step:" + std::to_string(last - 64));
        EXPECT_EQ(heard[heard.size() - 2], std::to_string(frame) + ":complete:walk:" + std::to_string(last));
        EXPECT_EQ(heard.back(), std::to_string(frame) + ":event:step:" + std::to_string(last));
    }
}

TEST_F(SkeletonEventsTest, TimeScaleMovesTheFrames) {
    hero->setTimeScale(2);
    hero->setAnimation(0, "attack", false);
    // At double speed 0.25 s falls between frames 7 (14/60) and 8 (16/60), so "hit" comes on 8,
    // the first frame at or past it.
    EXPECT_EQ(hear(20), "1:start:attack:0 8:event:hit:0 15:event:end:0 15:complete:attack:1 15:end:attack:1");
    hero->setTimeScale(1);
    // Here only the entry is slowed. Its first frame is 21, so 0.25 s takes 30 frames and ends on
    // frame 50.
    hero->setAnimation(0, "attack", false)->setTimeScale(0.5f);
    EXPECT_EQ(hear(60),
              "21:start:attack:0 50:event:hit:0 80:event:end:0 80:complete:attack:1 80:end:attack:1");
}

TEST_F(SkeletonEventsTest, QueuedEntryTakesOverAfterTheCurrentOne) {
    // With an entry waiting, attack's end call moves from frame 30 to the frame of the takeover:
    // 31 without a delay, and 15 frames later, 46, with 0.25 s.
    const struct {
        float delay;
        const char* expected;
    } cases[] = {
        {0, "1:start:attack:0 15:event:hit:0 30:event:end:0 30:complete:attack:1 31:end:attack:1 "
            "31:start:walk:0 "
            "31:event:step:0"},
        {0.25f, "1:start:attack:0 15:event:hit:0 30:event:end:0 30:complete:attack:1 46:end:attack:1 "
                "46:start:walk:0 46:event:step:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        restart();
        hero->setAnimation(0, "attack", false);
        eng::TrackEntry* walk = hero->addAnimation(0, "walk", true, c.delay);
        ASSERT_NE(walk, nullptr);
        EXPECT_NE(hero->getCurrent(0), walk);
        EXPECT_EQ(hear(50), c.expected);
        EXPECT_EQ(hero->getCurrent(0), walk);
    }
    // setAnimation drops what was queued.
    restart();
    // The second setAnimation drops both the queued walk and the first attack, which never had a
    // frame and so is not heard. Running 40 frames goes past 31, where walk would have taken over.
    hero->setAnimation(0, "attack", false);
    hero->addAnimation(0, "walk", true);
    hero->setAnimation(0, "attack", false);
    EXPECT_EQ(hear(40),
              "1:start:attack:0 15:event:hit:0 30:event:end:0 30:complete:attack:1 30:end:attack:1");
}

TEST_F(SkeletonEventsTest, AddingToAnEmptyTrackWaitsTheDelay) {
    eng::TrackEntry* walk = hero->addAnimation(0, "walk", true, 0.25f);
    // On an empty track the added entry is current at once and its start is heard on frame 1; only
    // its time waits, reaching 0 on frame 15, where "step" fires.
    EXPECT_EQ(hero->getCurrent(0), walk);
    EXPECT_EQ(hear(20), "1:start:walk:0 15:event:step:0");
    EXPECT_NEAR(walk->getTrackTime(), 20 / 60.0 - 0.25, 1e-4);
}

TEST_F(SkeletonEventsTest, ListenerMaySetAnimations) {
    const struct {
        const char* when; // "type:name" of the call that switches to walk
        const char* expected;
    } cases[] = {
        {"complete:attack",
         "1:start:attack:0 15:event:hit:0 30:event:end:0 30:complete:attack:1 31:end:attack:1 "
         "31:start:walk:0 31:event:step:0"},
        // The rest of attack never plays: no "end" event, no complete.
        {"event:hit", "1:start:attack:0 15:event:hit:0 16:end:attack:0 16:start:walk:0 16:event:step:0"},
        // Replaced in its own start: walk starts next frame.
        {"start:attack", "1:start:attack:0 2:end:attack:0 2:start:walk:0 2:event:step:0 31:event:mid:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        restart();
        const std::string when = c.when;
        onCall = [when](SkeletonAnimation* node, SkeletonEventType type, const std::string& name) {
            if (when == typeName(type) + ":" + name) {
                // The new entry is current as soon as setAnimation returns, even inside a listener
                // call, but its own calls begin on the next frame.
                eng::TrackEntry* walk = node->setAnimation(0, "walk", true);
                EXPECT_EQ(node->getCurrent(0), walk);
            }
        };
        hero->setAnimation(0, "attack", false);
        EXPECT_EQ(hear(31), c.expected);
        EXPECT_EQ(hero->getCurrent(0)->getAnimationName(), "walk");
    }
}

TEST_F(SkeletonEventsTest, ReplacedBeforeItsFirstFrameStaysSilent) {
    hero->setAnimation(0, "attack", false);
    hero->setAnimation(0, "walk", true);
    // Attack was replaced before a frame ran, so it gets neither a start nor an end.
    EXPECT_EQ(hear(1), "1:start:walk:0 1:event:step:0");
}

TEST_F(SkeletonEventsTest, ListenerMayRemoveTheNode) {
    onCall = [](SkeletonAnimation* node, SkeletonEventType type, const std::string&) {
        if (type == SkeletonEventType::Complete)
            node->removeFromParent();
    };
    hero->setAnimation(0, "attack", false);
    hero = nullptr; // the scene holds the only reference now
    // The end call still follows the complete call that removed the node, so the skeleton has to
    // stay alive until its calls for that frame are done. The ten frames after it report nothing.
    EXPECT_EQ(hear(40),
              "1:start:attack:0 15:event:hit:0 30:event:end:0 30:complete:attack:1 30:end:attack:1");
    EXPECT_TRUE(scene->getChildren().empty());
}

} // namespace
