/*
 * Plays the animations of a fixture skeleton and compares bones, slots and track entries with
 * values worked out from the keys. Each test starts from one hero node in a running scene, sets
 * animations on numbered tracks, advances whole frames of 1/60 s and then asks for the pose.
 * Covered are looping, holding, crossfades, time scales, pausing, layered tracks, refused input,
 * and data shared between nodes. The last test compares a node posed now and then with one posed
 * every frame.
 */
#include "AnimTestSupport.h"

#include "engine/anim/SkeletonAnimation.h"

namespace {

using eng::Ptr;
using eng::SkeletonAnimation;

class SkeletonAnimationTest : public AnimTest {
protected:
    // A fatal failure here makes the test framework skip the test body, so tests may use hero
    // without checking it.
    void SetUp() override {
        AnimTest::SetUp();
        hero = SkeletonAnimation::createWithFile("hero/hero.json", "hero/hero.atlas");
        ASSERT_TRUE(hero);
        scene->addChild(hero.get());
    }
    // The index found goes straight into the pose, so the name must be one the skeleton has. The
    // pose is asked for at each call and thus belongs to the latest frame.
    const eng::BonePose& bone(const std::string& name) const {
        return hero->getPose().bones[hero->getData()->findBone(name)];
    }
    const eng::SlotPose& slot(const std::string& name) const {
        return hero->getPose().slots[hero->getData()->findSlot(name)];
    }
    Ptr<SkeletonAnimation> hero;
};

TEST_F(SkeletonAnimationTest, OriginIsTheNodePosition) {
    EXPECT_EQ(hero->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_EQ(hero->getContentSize(), eng::Size(0, 0));
    // The skeleton's own size stays with its data; the node's content size above remains 0.
    EXPECT_EQ(hero->getData()->getSize(), eng::Size(40, 60));
}

// walk keys arm translate linearly, arm rotate stepped, hand scale eased, glow alpha linearly, and the
// body region 0 red, 0.5 blue, 0.75 none; it loops at 1 s.
TEST_F(SkeletonAnimationTest, LoopedValuesFollowTheirCurves) {
    hero->setAnimation(0, "walk", true);
    // Frame 15 is 0.25 s, half way to the arm key at 0.5 s: x goes from 10 to 40 and gives 25. The
    // hand's x scale goes from 1 to 3 over the full second, eased by t * t * (3 - 2t), so 1 + 2 *
    // 0.15625 = 1.3125. Frame 66 is 1.1 s and wraps to 0.1 s.
    const struct {
        int frame;
        float x, y, rotation, handScaleX, handScaleY, glowAlpha;
        const char* region;
    } cases[] = {
        {15, 25, -10, 0, 1.3125f, 1.15625f, 0.25f, "red"},    // ease at 0.25: 0.15625
        {30, 40, -40, 90, 2, 1.5f, 0.5f, "blue"},             // the stepped key jumps here
        {45, 25, -10, 90, 2.6875f, 1.84375f, 0.75f, nullptr}, // ease at 0.75: 0.84375
        {66, 16, 8, 0, 1.056f, 1.028f, 0.1f, "red"},          // wrapped to 0.1
    };
    int done = 0;
    for (const auto& c : cases) {
        // The table holds absolute frame numbers, so only the difference is run: 15, 15, 15, then
        // 21.
        frames(c.frame - done);
        done = c.frame;
        SCOPED_TRACE(c.frame);
        EXPECT_NEAR(bone("arm").x, c.x, 1e-3);
        EXPECT_NEAR(bone("arm").y, c.y, 1e-3);
        EXPECT_NEAR(bone("arm").rotation, c.rotation, 1e-3);
        EXPECT_NEAR(bone("hand").scaleX, c.handScaleX, 1e-3);
        EXPECT_NEAR(bone("hand").scaleY, c.handScaleY, 1e-3);
        EXPECT_NEAR(slot("glow").color[3], c.glowAlpha, 1e-3);
        // A null name in the table stands for a slot showing no region, which the pose stores as
        // -1.
        EXPECT_EQ(slot("body").region, c.region ? hero->getData()->getAtlas()->findRegion(c.region) : -1);
    }
}

TEST_F(SkeletonAnimationTest, ChildBonesFollowTheirParentClockwise) {
    hero->setAnimation(0, "walk", true);
    frames(30); // arm at (40, -40) turned 90 degrees clockwise; the hand sits 5 along the arm's x
    // Turned 90 degrees clockwise, the offset (5, 0) becomes (0, -5), and (40, -40) plus that is
    // (40, -45).
    const eng::Affine& world = hero->getPose().boneWorld[hero->getData()->findBone("hand")];
    EXPECT_NEAR(world.tx, 40, 1e-3);
    EXPECT_NEAR(world.ty, -45, 1e-3);
}

TEST_F(SkeletonAnimationTest, UnloopedHoldsItsLastPoseAndEmptiesTheTrack) {
    eng::TrackEntry* entry = hero->setAnimation(0, "attack", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(hero->getCurrent(0), entry);
    EXPECT_FALSE(entry->isLoop());
    // The attack lasts 30 frames and turns the arm from 0 to -45 degrees, so frame 15 shows half
    // of that.
    frames(15);
    EXPECT_NEAR(bone("arm").rotation, -22.5, 1e-3);
    EXPECT_NEAR(bone("arm").x, 110, 1e-3);
    frames(14);
    EXPECT_EQ(hero->getCurrent(0), entry) << "current until the frame it ends";
    frames(1);
    EXPECT_NEAR(bone("arm").rotation, -45, 1e-3);
    // The frame that reaches the end applies the last pose and empties the track at once; the
    // entry is not touched after this.
    EXPECT_EQ(hero->getCurrent(0), nullptr);
    frames(30);
    EXPECT_NEAR(bone("arm").rotation, -45, 1e-3) << "the last pose holds";
}

TEST_F(SkeletonAnimationTest, MixCrossfadesBonesFromTheOldPose) {
    hero->setMix("walk", "attack", 0.5f);
    hero->setAnimation(0, "walk", true);
    frames(15); // arm x 25, hand scale 1.3125
    eng::TrackEntry* attack = hero->setAnimation(0, "attack", false);
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->getMixDuration(), 0.5f);
    // The old side of the mix is frozen at the switch. Had walk played on, its arm x would be 40
    // by now and the blend 75 instead of 67.5.
    frames(15); // half way: attack keys arm x 110; the hand goes back to its setup scale 1
    EXPECT_NEAR(bone("arm").x, (25 + 110) / 2.0f, 1e-2);
    EXPECT_NEAR(bone("hand").scaleX, (1.3125f + 1) / 2, 1e-3);
    EXPECT_NEAR(bone("arm").rotation, -22.5f / 2, 1e-2);
    frames(15);
    // After 30 frames the 0.5 s mix is complete and nothing of walk is left, even on the hand,
    // which attack does not key.
    EXPECT_NEAR(bone("arm").x, 110, 1e-3);
    EXPECT_NEAR(bone("hand").scaleX, 1, 1e-6);

    // No mix was set the other way: the switch is immediate.
    hero->setAnimation(0, "walk", true);
    frames(1);
    // Walk starts anew: one frame is 1/30 of the way from 10 to 40, so x is 11.
    EXPECT_NEAR(bone("arm").x, 10 + 30 / 30.0f, 1e-3);
}

TEST_F(SkeletonAnimationTest, TimeScalesMultiply) {
    const struct {
        float node, entry;
        float expectedTime; // after 30 frames
    } cases[] = {{1, 1, 0.5f}, {2, 1, 1.0f}, {1, 0.5f, 0.25f}, {2, 0.25f, 0.25f}, {0, 1, 0}, {-1, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.node << " x " << c.entry);
        hero->setTimeScale(c.node);
        // Setting the same animation again gives an entry that starts at 0, so the cases do not
        // add up.
        eng::TrackEntry* e = hero->setAnimation(0, "walk", true);
        e->setTimeScale(c.entry);
        frames(30);
        EXPECT_NEAR(e->getTrackTime(), c.expectedTime, 1e-4);
    }
}

TEST_F(SkeletonAnimationTest, PausedNodeStandsStill) {
    eng::TrackEntry* e = hero->setAnimation(0, "walk", true);
    frames(10);
    hero->pause();
    frames(10);
    // The 10 paused frames add nothing, and after resuming the time goes on from 10/60 without
    // catching up.
    EXPECT_NEAR(e->getTrackTime(), 10 / 60.0, 1e-4);
    hero->resume();
    frames(10);
    EXPECT_NEAR(e->getTrackTime(), 20 / 60.0, 1e-4);
}

TEST_F(SkeletonAnimationTest, UnknownNamesAndTracksLeaveTheTrackAlone) {
    eng::TrackEntry* walk = hero->setAnimation(0, "walk", true);
    EXPECT_EQ(hero->setAnimation(0, "run", true), nullptr);
    EXPECT_TRUE(logged("no animation \"run\""));
    EXPECT_EQ(hero->addAnimation(0, "fly", false), nullptr);
    EXPECT_TRUE(logged("no animation \"fly\""));
    EXPECT_EQ(hero->setAnimation(-1, "walk", true), nullptr);
    // Valid tracks run from 0 to kMaxTracks - 1, so this is the first index past the end.
    EXPECT_EQ(hero->setAnimation(SkeletonAnimation::kMaxTracks, "walk", true), nullptr);
    EXPECT_TRUE(logged("no track -1"));
    EXPECT_EQ(hero->getCurrent(0), walk);
    EXPECT_EQ(hero->getCurrent(5), nullptr);
    EXPECT_EQ(hero->getCurrent(-1), nullptr);
}

TEST_F(SkeletonAnimationTest, HigherTracksKeyOverTrackZero) {
    hero->setAnimation(0, "walk", true);
    hero->setAnimation(1, "attack", false);
    frames(15);
    EXPECT_NEAR(bone("arm").x, 110, 1e-3);           // attack's key wins
    EXPECT_NEAR(bone("hand").scaleX, 1.3125f, 1e-3); // walk's key stays where attack keys nothing
    hero->clearTrack(1);
    frames(1);
    // Walk kept running beneath attack: after 16 frames x is 10 + 30 * 16 / 30 = 26.
    EXPECT_NEAR(bone("arm").x, 10 + 30 * 16 / 30.0f, 1e-3);
}

TEST_F(SkeletonAnimationTest, BadFilesGiveNullAndAReport) {
    const struct {
        const char* skeleton;
        const char* atlas;
        const char* report;
    } cases[] = {
        {"hero/none.json", "hero/hero.atlas", "cannot read skeleton \"hero/none.json\""},
        {"hero/hero.json", "hero/none.atlas", "cannot read atlas \"hero/none.atlas\""},
        {"hero/broken.json", "hero/hero.atlas", "skeleton \"hero/broken.json\": not JSON"},
    };
    for (const auto& c : cases) {
        logs.clear();
        EXPECT_FALSE(SkeletonAnimation::createWithFile(c.skeleton, c.atlas)) << c.skeleton;
        EXPECT_TRUE(logged("Assert failed: ")) << c.skeleton;
        EXPECT_TRUE(logged(c.report)) << c.skeleton;
    }
    logs.clear();
    // Null data is refused with a report as well, not dereferenced.
    EXPECT_FALSE(SkeletonAnimation::createWithData(nullptr));
    EXPECT_TRUE(logged("Assert failed: no skeleton data"));
}

TEST_F(SkeletonAnimationTest, ManyNodesShareOneData) {
    Ptr<SkeletonAnimation> twin = SkeletonAnimation::createWithData(hero->getData());
    scene->addChild(twin.get());
    hero->setAnimation(0, "walk", true);
    twin->setAnimation(0, "attack", false);
    frames(15);
    EXPECT_NEAR(bone("arm").x, 25, 1e-3);
    // The bone helper reads hero alone, so the twin's pose is looked up here. Each node has its
    // own tracks and pose over the common data.
    EXPECT_NEAR(twin->getPose().bones[twin->getData()->findBone("arm")].x, 110, 1e-3);
}

// A skeleton is posed when its pose is asked for, not at every update: one asked only now and then must
// show what one asked every frame shows, through crossfades, a one-shot ending, and a higher track
// building on the pose shown after track 0 is cleared.
TEST_F(SkeletonAnimationTest, APoseAskedForLateIsThePoseOfTheLastUpdate) {
    Ptr<SkeletonAnimation> watched = SkeletonAnimation::createWithFile("hero/hero.json", "hero/hero.atlas");
    ASSERT_TRUE(watched);
    scene->addChild(watched.get());
    // Compares exactly, without a tolerance, because both nodes must go through the same
    // arithmetic. It also poses hero, so calling it more often would weaken the test.
    const auto same = [&](const char* when) {
        SCOPED_TRACE(when);
        const eng::SkeletonPose& late = hero->getPose();
        const eng::SkeletonPose& every = watched->getPose();
        ASSERT_EQ(late.bones.size(), every.bones.size());
        for (std::size_t b = 0; b < late.bones.size(); ++b) {
            EXPECT_EQ(late.bones[b].x, every.bones[b].x) << b;
            EXPECT_EQ(late.bones[b].rotation, every.bones[b].rotation) << b;
            EXPECT_EQ(late.bones[b].scaleX, every.bones[b].scaleX) << b;
            EXPECT_EQ(late.bones[b].y, every.bones[b].y) << b;
            EXPECT_EQ(late.boneWorld[b].tx, every.boneWorld[b].tx) << b;
        }
        for (std::size_t k = 0; k < late.slots.size(); ++k) {
            EXPECT_EQ(late.slots[k].region, every.slots[k].region) << k;
            EXPECT_EQ(late.slots[k].color[3], every.slots[k].color[3]) << k;
        }
    };
    const auto both = [&](auto&& change) {
        change(*hero);
        change(*watched);
    };
    // Only the watched node is posed each frame. Asking hero here as well would make the two alike
    // and prove nothing.
    const auto run = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            watched->getPose();
        }
    };
    both([](SkeletonAnimation& s) {
        s.setMix("walk", "attack", 0.5f);
        s.setMix("attack", "walk", 0.25f);
        s.setAnimation(0, "walk", true);
    });
    run(17);
    both([](SkeletonAnimation& s) { s.setAnimation(0, "attack", false); });
    // 9 frames into a crossfade of 30, so the blend is still under way when compared.
    run(9);
    same("in the crossfade");
    both([](SkeletonAnimation& s) { s.addAnimation(0, "walk", true, 0.1f); });
    run(40);
    same("after the queued entry took over with its own crossfade");
    both([](SkeletonAnimation& s) { s.setAnimation(1, "attack", false); });
    // The attack takes 30 frames, so its track has been empty for a while when the poses are
    // compared.
    run(70);
    same("after the one-shot on track 1 ended");
    // Leaves hero with five updates it has not been posed for. Clearing track 0 next must build on
    // the pose of the last of them, not on the one computed at the previous comparison.
    run(5);
    both([](SkeletonAnimation& s) {
        s.clearTrack(0);
        s.setAnimation(1, "attack", true);
    });
    run(23);
    same("track 1 alone over the pose shown");
}

} // namespace
