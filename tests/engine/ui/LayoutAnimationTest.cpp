// Layout animations played on a loaded tree, frame by frame (1/60 s).
#include "UiTest.h"

#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLookup.h"

using namespace eng::ui;

namespace {

// Starts each test with the tree of anim.json in the scene and an end callback that records names
// in ended. root holds the tree, while anim, logo and hint are plain pointers that own nothing and
// must not be used once the tree is gone.
class LayoutAnimationPlay : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root = LayoutReader::load("layouts/anim.json");
        ASSERT_NE(root, nullptr);
        anim = LayoutReader::animationsOf(root.get());
        ASSERT_NE(anim, nullptr);
        logo = seekWidgetByName(root.get(), "logo");
        hint = seekWidgetByName(root.get(), "hint");
        ASSERT_TRUE(logo && hint);
        anim->setEndCallback([this](const std::string& name) { ended.push_back(name); });
        scene()->addChild(root.get());
    }

    eng::Ptr<Widget> root;
    LayoutAnimation* anim = nullptr;
    Widget* logo = nullptr;
    Widget* hint = nullptr;
    std::vector<std::string> ended;
};

TEST_F(LayoutAnimationPlay, KeysGiveTheValuesAtEachTime) {
    // logo y: 900 -(ease)-> 860 at 0.6 s, held (stepped) to 1.2 s, then 820; opacity 0 -(ease)-> 255 over 1.2
    // s. Ease is 3u² - 2u³: u = 0.25 gives 0.15625, u = 0.125 gives 0.04296875, u = 0.75 gives 0.84375.
    struct Sample {
        // Counted from the call to play, not from the sample before.
        int frame;
        // 0 means that y is not checked in this row.
        float y;
        // -1 means that opacity is not checked in this row.
        int opacity;
        bool hintVisible;
    };
    // Frame 9 is 0.15 s, a quarter of the way to 0.6 s, so y is 900 - 40 * 0.15625 = 893.75. For
    // the opacity's 1.2 s the same time is u = 0.125, and 255 * 0.04296875 = 10.96 gives 11. Frame
    // 54 is 0.9 s, u = 0.75, and 255 * 0.84375 = 215.2 gives 215. Frames 29 and 30 stand on either
    // side of the moment hint appears, 0.5 s.
    const Sample samples[] = {
        {0, 900, 0, false},  {9, 893.75f, 11, false}, {29, 0, -1, false},  {30, 0, -1, true},
        {36, 860, -1, true}, {54, 860, 215, true},    {71, 860, -1, true},
    };
    ASSERT_TRUE(anim->play("Animation0", false));
    // A track for a widget that the tree lacks is reported, and the other tracks still play.
    EXPECT_TRUE(logged("layout animation \"Animation0\": no widget \"ghost\""));
    int at = 0;
    for (const Sample& s : samples) {
        // frames() goes on from the current time, so only the difference to the last sample is
        // run.
        frames(s.frame - at);
        at = s.frame;
        if (s.y != 0) {
            EXPECT_NEAR(logo->getPositionY(), s.y, 1e-3) << "frame " << s.frame;
        }
        if (s.opacity >= 0) {
            EXPECT_EQ(logo->getOpacity(), s.opacity) << "frame " << s.frame;
        }
        EXPECT_EQ(hint->isVisible(), s.hintVisible) << "frame " << s.frame;
        EXPECT_TRUE(anim->isPlaying()) << "frame " << s.frame;
    }
    EXPECT_TRUE(ended.empty());
    frames(1); // 1.2 s
    // Compared exactly, because the end must set the last key's own value and not one interpolated
    // close to it.
    EXPECT_EQ(logo->getPositionY(), 820);
    EXPECT_EQ(logo->getOpacity(), 255);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(ended, (std::vector<std::string>{"Animation0"}));
    // One more second, to show that the callback is not called again.
    frames(60);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(logo->getPositionX(), 100); // never keyed
}

TEST_F(LayoutAnimationPlay, ALoopWrapsAtItsDurationAndNeverEnds) {
    ASSERT_TRUE(anim->play("Spin")); // loops by its own flag
    // Spin turns 90 degrees in 0.5 s, or 3 degrees a frame: 15 frames give 45, 30 frames wrap to
    // 0, and 6 more give 18.
    frames(15);
    EXPECT_NEAR(root->getRotation(), 45, 1e-3);
    frames(15);
    EXPECT_NEAR(root->getRotation(), 0, 1e-3);
    frames(6);
    EXPECT_NEAR(root->getRotation(), 18, 1e-3);
    frames(600);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->getPlayingName(), "Spin");
    EXPECT_TRUE(ended.empty());
}

TEST_F(LayoutAnimationPlay, PlayingWithoutLoopEndsOnTheLastKey) {
    // The explicit false wins over the clip's own loop flag.
    ASSERT_TRUE(anim->play("Spin", false));
    frames(29);
    EXPECT_TRUE(anim->isPlaying());
    frames(1);
    // The last key's 90 stays, where a loop would have wrapped to 0.
    EXPECT_EQ(root->getRotation(), 90);
    EXPECT_EQ(ended, (std::vector<std::string>{"Spin"}));
}

TEST_F(LayoutAnimationPlay, StopLeavesTheValuesAndSkipsTheCallback) {
    ASSERT_TRUE(anim->play("Animation0", false));
    frames(9);
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
    frames(100);
    // Still the value of frame 9, neither put back to the start nor moved on to the end.
    EXPECT_NEAR(logo->getPositionY(), 893.75f, 1e-3);
    EXPECT_TRUE(ended.empty());
}

TEST_F(LayoutAnimationPlay, PlayingAgainRestartsAndTheCallbackMayChainAnother) {
    // Replaces the callback from SetUp, so it has to record the name itself.
    anim->setEndCallback([this](const std::string& name) {
        ended.push_back(name);
        if (name == "Spin")
            anim->play("Animation0", false);
    });
    ASSERT_TRUE(anim->play("Spin", false));
    frames(10);
    ASSERT_TRUE(anim->play("Spin", false));
    // Ten frames had turned the root to 30 degrees. Playing again applies the first key at once,
    // before a frame has run, and the play that was cut short does not reach the callback.
    EXPECT_EQ(root->getRotation(), 0);
    frames(30);
    EXPECT_EQ(ended, (std::vector<std::string>{"Spin"}));
    // The callback started this clip while Spin was ending, so the player must not clear its state
    // after the callback returns.
    EXPECT_EQ(anim->getPlayingName(), "Animation0");
    EXPECT_EQ(logo->getPositionY(), 900);
}

TEST_F(LayoutAnimationPlay, AnUnknownNameIsLoggedAndPlaysNothing) {
    EXPECT_FALSE(anim->play("Animation9", false));
    EXPECT_TRUE(logged("layout animation \"Animation9\" not found"));
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(LayoutAnimationPlay, TimeRunsOnlyWhileTheLayoutIsRunning) {
    root->removeFromParent();
    // Playing outside the scene succeeds, but the clock stays at 0.
    ASSERT_TRUE(anim->play("Spin"));
    frames(10);
    EXPECT_EQ(anim->getTime(), 0);
    scene()->addChild(root.get());
    ASSERT_TRUE(anim->play("Spin"));
    frames(10);
    EXPECT_NEAR(root->getRotation(), 30, 1e-3);
    // Pausing the layout's root holds its animation too, at the 30 degrees reached after ten
    // frames.
    root->pause();
    frames(10);
    EXPECT_NEAR(root->getRotation(), 30, 1e-3);
}

TEST_F(LayoutAnimationPlay, ACloneHasItsOwnPlayer) {
    eng::Ptr<Widget> copy = root->clone();
    scene()->addChild(copy.get());
    LayoutAnimation* copyAnim = LayoutReader::animationsOf(copy.get());
    ASSERT_NE(copyAnim, nullptr);
    EXPECT_NE(copyAnim, anim);
    ASSERT_TRUE(copyAnim->play("Spin"));
    frames(15);
    EXPECT_NEAR(copy->getRotation(), 45, 1e-3);
    // The two trees share no playing state: turning the copy leaves the first root alone.
    EXPECT_EQ(root->getRotation(), 0);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(LayoutAnimationPlay, AnimationsOfOtherWidgetsAreNull) {
    // logo is inside the layout but is not its root, and the player is found through the root
    // only.
    EXPECT_EQ(LayoutReader::animationsOf(logo), nullptr);
    EXPECT_EQ(LayoutReader::animationsOf(nullptr), nullptr);
}

TEST_F(LayoutAnimationPlay, ClipsReadFromTheFile) {
    const LayoutAnimationClip* clip = anim->getClip("Animation0");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->duration, 1.2f);
    EXPECT_FALSE(clip->loop);
    ASSERT_EQ(clip->tracks.size(), 3u);
    EXPECT_EQ(clip->tracks[0].widget, "logo");
    // Keys are kept per property, indexed by the enum's value.
    const auto& y = clip->tracks[0].keys[static_cast<int>(LayoutAnimationClip::Property::Y)];
    ASSERT_EQ(y.size(), 3u);
    // A key's curve rules the span that follows it: the stepped middle key holds 860 until the
    // last key sets 820.
    EXPECT_EQ(y[1].curve, LayoutAnimationClip::Curve::Stepped);
    EXPECT_TRUE(anim->getClip("Spin")->loop);
}

} // namespace
