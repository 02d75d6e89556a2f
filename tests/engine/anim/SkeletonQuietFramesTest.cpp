#include "AnimTestSupport.h"

#include "engine/anim/SkeletonAnimation.h"

#include <cctype>
#include <map>
#include <sstream>

namespace {

using eng::Ptr;
using eng::SkeletonAnimation;
using eng::SkeletonEventType;

// Two skeletons get the same calls: `watched` is read after every frame, `left` only where a case says.
// A skeleton left alone moves its tracks' times on when next read or changed; whatever reads or changes
// it must see what the watched one shows, bit for bit, and hear the same calls on the same frames.
class SkeletonQuietFramesTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        restart();
    }
    void TearDown() override {
        eng::Director::instance().setAnimationInterval(kStep);
        AnimTest::TearDown();
    }
    // A new scene and twins, with the frame count back at 0.
    void restart() {
        eng::Director::instance().setAnimationInterval(kStep);
        freshScene();
        heard.clear();
        watched = twin("watched");
        left = twin("left");
    }
    Ptr<SkeletonAnimation> twin(const std::string& who) {
        Ptr<SkeletonAnimation> s = SkeletonAnimation::createWithFile("hero/hero.json", "hero/hero.atlas");
        EXPECT_TRUE(s);
        scene->addChild(s.get());
        s->setListener([this, who](SkeletonAnimation*, int track, SkeletonEventType type,
                                   const std::string& name, int loops) {
            std::ostringstream item;
            static const char* kTypes[] = {"start", "end", "complete", "event"};
            item << eng::Director::instance().frameCount() + 1 << ":" << kTypes[static_cast<int>(type)] << ":"
                 << name << ":" << loops << "@" << track;
            heard[who].push_back(item.str());
        });
        return s;
    }
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Director::instance().mainLoop();
            watched->getPose();
            if (eng::TrackEntry* e = watched->getCurrent(0))
                e->getTrackTime();
        }
    }
    // One step: "N" frames, "read", "set NAME [TRACK]", "add NAME DELAY", "entry S" (track 0's entry time
    // scale), "node S", "mix FROM TO S", "clear", "setup", "pause", "resume", "unschedule", "schedule",
    // "leave" (off the scene, not cleaned up), "step S" (the frames' step in seconds), "reset" (the
    // director's).
    void step(const std::string& text) {
        std::istringstream in(text);
        std::string verb;
        in >> verb;
        if (std::isdigit(static_cast<unsigned char>(verb[0]))) {
            run(std::stoi(verb));
            return;
        }
        if (verb == "read") {
            expectSame();
            return;
        }
        if (verb == "step") {
            double seconds = 0;
            in >> seconds;
            eng::Director::instance().setAnimationInterval(seconds);
            return;
        }
        if (verb == "reset") {
            eng::Director::instance().reset();
            return;
        }
        std::string name, to;
        float value = 0;
        int track = 0;
        for (SkeletonAnimation* s : {watched.get(), left.get()}) {
            std::istringstream args(text.substr(verb.size()));
            if (verb == "set") {
                args >> name >> track;
                s->setAnimation(track, name, name == "walk");
            } else if (verb == "add") {
                args >> name >> value;
                s->addAnimation(0, name, name == "walk", value);
            } else if (verb == "entry") {
                args >> value;
                s->getCurrent(0)->setTimeScale(value);
            } else if (verb == "node") {
                args >> value;
                s->setTimeScale(value);
            } else if (verb == "mix") {
                args >> name >> to >> value;
                s->setMix(name, to, value);
            } else if (verb == "clear") {
                s->clearTracks();
            } else if (verb == "setup") {
                s->setToSetupPose();
            } else if (verb == "pause") {
                s->pause();
            } else if (verb == "resume") {
                s->resume();
            } else if (verb == "unschedule") {
                s->unscheduleUpdate();
            } else if (verb == "schedule") {
                s->scheduleUpdate();
            } else if (verb == "leave") {
                s->removeFromParent(false);
            } else {
                ADD_FAILURE() << "unknown step " << text;
            }
        }
    }
    void expectSame() {
        const eng::SkeletonPose& p = watched->getPose();
        const eng::SkeletonPose& q = left->getPose();
        for (std::size_t i = 0; i < p.bones.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(p.bones[i].x, q.bones[i].x);
            EXPECT_EQ(p.bones[i].y, q.bones[i].y);
            EXPECT_EQ(p.bones[i].rotation, q.bones[i].rotation);
            EXPECT_EQ(p.bones[i].scaleX, q.bones[i].scaleX);
            EXPECT_EQ(p.bones[i].scaleY, q.bones[i].scaleY);
        }
        for (std::size_t i = 0; i < p.slots.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(p.slots[i].region, q.slots[i].region);
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(p.slots[i].color[c], q.slots[i].color[c]);
        }
        for (int track = 0; track < 2; ++track) {
            SCOPED_TRACE(track);
            const eng::TrackEntry* a = watched->getCurrent(track);
            const eng::TrackEntry* b = left->getCurrent(track);
            ASSERT_EQ(a == nullptr, b == nullptr);
            if (!a)
                continue;
            EXPECT_EQ(a->getAnimationName(), b->getAnimationName());
            EXPECT_EQ(a->getTrackTime(), b->getTrackTime());
            EXPECT_EQ(a->getAnimationTime(), b->getAnimationTime());
            EXPECT_EQ(a->getLoopCount(), b->getLoopCount());
        }
        EXPECT_EQ(heard["watched"], heard["left"]);
    }

    static constexpr double kStep = 1.0 / 60;
    Ptr<SkeletonAnimation> watched, left;
    std::map<std::string, std::vector<std::string>> heard;
};

// walk: 1 s looped, "step" at 0 and "mid" at 0.5; attack: 0.5 s, "hit" at 0.25 and "end" at 0.5.
TEST_F(SkeletonQuietFramesTest, ALeftSkeletonShowsAndHearsWhatAWatchedOneDoes) {
    const struct {
        const char* why;
        std::vector<std::string> steps;
    } cases[] = {
        {"events and loop ends due in the middle of unread frames", {"set walk", "130"}},
        {"reads in the middle of a quiet stretch", {"set walk", "17", "read", "1", "read", "50"}},
        {"set after unread frames, crossfading from the pose they reached",
         {"mix walk attack 0.25", "set walk", "20", "set attack", "10", "read", "30"}},
        {"the entry's time scale changed after unread frames", {"set walk", "20", "entry 2", "40"}},
        {"the node's time scale changed after unread frames",
         {"set walk", "20", "node 0.5", "40", "node 1", "30"}},
        {"a queued entry takes over on its frame", {"set walk", "add attack 0.1", "100"}},
        {"a second track keyed over the first", {"set walk", "10", "set attack 1", "45", "read", "20"}},
        {"cleared after unread frames, then set again", {"set walk", "25", "clear", "5", "set attack", "40"}},
        {"the setup pose asked for after unread frames", {"set walk", "25", "setup", "read", "10"}},
        {"thousands of quiet frames at a tiny time scale",
         {"node 0.001", "set walk", "5000", "read", "node 1", "70"}},
        // The scheduler counts a quiet stretch without calling the skeleton: whatever ends or stops its
        // calls must leave the skeleton the frames counted so far, and no more.
        {"paused and resumed in a quiet stretch", {"set walk", "20", "pause", "30", "resume", "40"}},
        {"its update unscheduled in a quiet stretch, then scheduled again",
         {"set walk", "20", "unschedule", "30", "read", "schedule", "40"}},
        {"the frames' step changed in a quiet stretch",
         {"set walk", "20", "step 0.02", "30", "step 0.0125", "40"}},
        {"taken off the scene in a quiet stretch, then the director reset",
         {"set walk", "20", "leave", "reset"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        restart();
        for (const std::string& s : c.steps)
            step(s);
        expectSame();
        EXPECT_FALSE(heard["left"].empty());
    }
}

// A frame that reports between quiet stretches counts the next stretch afresh: here the loop end is three
// frames after the jump over "mid", not where the stretch before the jump would have ended.
TEST_F(SkeletonQuietFramesTest, AJumpOverAnEventCountsTheQuietFramesAfresh) {
    for (const char* s : {"set walk", "2", "node 55", "1", "node 1", "10"})
        step(s);
    EXPECT_EQ(heard["left"],
              (std::vector<std::string>{"1:start:walk:0@0", "1:event:step:0@0", "3:event:mid:0@0",
                                        "6:complete:walk:1@0", "6:event:step:1@0"}));
}

TEST_F(SkeletonQuietFramesTest, AnEntryOutlivingItsSkeletonKeepsItsTime) {
    watched->setAnimation(0, "walk", true);
    Ptr<eng::TrackEntry> replaced(left->setAnimation(0, "attack", false));
    Ptr<eng::TrackEntry> held(left->setAnimation(0, "walk", true));
    run(20);
    const float shown = watched->getCurrent(0)->getTrackTime();
    left->removeFromParent();
    left = nullptr;
    run(1); // the removed node goes at the end of this frame
    EXPECT_EQ(held->getTrackTime(), shown);
    EXPECT_EQ(replaced->getTrackTime(), 0);
    held->setTimeScale(2);
    EXPECT_EQ(held->getTimeScale(), 2);
}

} // namespace
