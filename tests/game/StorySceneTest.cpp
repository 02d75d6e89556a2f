/*
 * Runs the story scene in the director with silent audio and checks its panels, its skip question,
 * its music and the skeletons it caches. The helpers look at the scene the director is running
 * now, so story() turns null once another screen has taken over, and the frame loops use that as
 * their end. Tests advance time with frames(), send touches and keys through the event dispatcher,
 * and read the staged plot flag to see whether the story counts as shown.
 */
#include "FreshStoreTest.h"

#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CMusicInfoManager.h"
#include "TolvaData/SettingsKeys.h"
#include "TolvaScene/DialogShowSeene.h"
#include "TolvaTools/SpineHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/NodeQuery.h"
#include "layers/ConfirmLayer.h"

#include <algorithm>

namespace {

constexpr const char* kHavePlot = SettingsKeys::kIsHavePlot;

class StorySceneTest : public FreshStoreTest {
protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
        m_audio = useSilentAudioAndMusic();
        // Puts a marker in the flag, so a test can tell a value the story left alone (kMark) from
        // the 1 it stages.
        mark({kHavePlot});
    }
    void TearDown() override {
        // The running scene goes first, while the skeleton cache and the audio backend it may use
        // are still in place.
        eng::Director::instance().reset();
        SpineHelper::clearCache();
        eng::AudioEngine::instance().setBackend(nullptr);
        FreshStoreTest::TearDown();
    }

    static void start() {
        auto scene = DialogShowSeene::createScene();
        ASSERT_TRUE(scene);
        eng::Director::instance().runWithScene(scene);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::Director::instance().mainLoop();
    }
    // The first child of the running scene, or null when there is no scene or it is empty.
    static eng::Node* screen() {
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
    }
    static std::string screenName() { return screen() ? screen()->describe() : "none"; }
    static DialogShowSeene* story() { return dynamic_cast<DialogShowSeene*>(screen()); }
    // Dereferences story(), so call it only while the story is on screen. The result can itself be
    // null, which callers that poll frame by frame check.
    static const eng::TrackEntry* current() { return story()->getStory()->getCurrent(0); }

    static std::vector<ConfirmLayer*> dialogs() {
        std::vector<ConfirmLayer*> found;
        for (const auto& child : story()->getChildren())
            if (auto* dialog = dynamic_cast<ConfirmLayer*>(child.get()))
                found.push_back(dialog);
        return found;
    }
    // Runs until the named panel has played `seconds`.
    static void playUntil(const std::string& animation, float seconds) {
        // The limit is 2400 frames, 40 seconds at 60 a second. Six panels of at most 5 seconds
        // take 30, so a story that hangs fails here instead of looping forever.
        for (int i = 0; i < 60 * 40 && story(); ++i) {
            if (current() && current()->getAnimationName() == animation &&
                current()->getTrackTime() >= seconds)
                return;
            frames(1);
        }
        FAIL() << "never reached " << animation << " at " << seconds << " s";
    }
    static void touchAt(eng::Vec2 p) {
        eng::EventDispatcher::instance().touchBegan(0, p);
        eng::EventDispatcher::instance().touchEnded(0, p);
    }
    static void pressBack() {
        eng::EventDispatcher::instance().keyPressed(eng::KeyCode::Back);
        eng::EventDispatcher::instance().keyReleased(eng::KeyCode::Back);
    }
    // Finds the visible widget by name and touches its centre, so the press takes the same way
    // through the dispatcher as a player's finger.
    void press(ConfirmLayer* dialog, const char* button) {
        eng::Node* widget = eng::findVisibleNodeByName(dialog, button);
        ASSERT_TRUE(widget) << button;
        touchAt(eng::worldCenterOf(widget));
    }
    // Builds the request text from the url the music table gives and looks for it among the
    // requests recorded since they were last cleared.
    bool heardMenuMusic() const {
        const std::string wanted =
            "music play " + CSingleton<CMusicInfo>::getInstance()->getRealUrlWithId(kMusicMenu, -1) + " loop";
        const auto& asked = m_audio->requests();
        return std::find(asked.begin(), asked.end(), wanted) != asked.end();
    }

    eng::SilentAudioBackend* m_audio = nullptr;
};

TEST_F(StorySceneTest, PlaysTheSixPanelsInTurnThenOpensTheMenu) {
    start();
    struct Shown {
        std::string name;
        int frame;
        float duration;
    };
    std::vector<Shown> shown;
    int frame = 0;
    for (; frame < 60 * 40 && story(); ++frame) {
        const eng::TrackEntry* entry = current();
        // A panel is noted only on the first frame its name appears; later frames of the same
        // panel add nothing.
        if (entry && (shown.empty() || shown.back().name != entry->getAnimationName())) {
            EXPECT_FALSE(entry->isLoop()) << entry->getAnimationName();
            shown.push_back({entry->getAnimationName(), frame, entry->getDuration()});
        }
        frames(1);
    }
    std::vector<std::string> names;
    for (const Shown& s : shown)
        names.push_back(s.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"action1", "action2", "action3", "action4", "action5", "action6"}));
    // The menu closes the list, so the sixth panel also has a following entry to measure its end
    // by.
    shown.push_back({"menu", frame, 0});
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        // The time between two first frames: a panel seen at frame 10 with the next at frame 250
        // played 240 / 60 = 4 seconds. The lower bound allows only for rounding, the upper one for
        // three frames of delay.
        const float played = (shown[i + 1].frame - shown[i].frame) / 60.0f;
        EXPECT_GE(played, shown[i].duration - 1e-3f)
            << shown[i + 1].name << " cut " << shown[i].name << " short";
        EXPECT_LE(played, shown[i].duration + 0.05f)
            << shown[i + 1].name << " waited after " << shown[i].name;
        EXPECT_GE(shown[i].duration, 3.0f) << shown[i].name;
        EXPECT_LE(shown[i].duration, 5.0f) << shown[i].name;
    }
    EXPECT_EQ(screenName(), "GameMenuScene");
    EXPECT_EQ(stagedInt(kHavePlot), 1);
    EXPECT_EQ(store().getIntegerForKey(kHavePlot, 0), 0) << "staged only: the next commit point writes it";
}

TEST_F(StorySceneTest, ATouchOrTheBackKeyPausesAndAsksBeforeSkipping) {
    enum Trigger { kTouch, kBackKey };
    for (Trigger trigger : {kTouch, kBackKey}) {
        for (bool skip : {false, true}) {
            SCOPED_TRACE(std::string(trigger == kTouch ? "touch" : "back key") + (skip ? ", yes" : ", no"));
            // Each of the four combinations starts afresh; the flag is marked again because a
            // "yes" before it left 1 there.
            eng::Director::instance().reset();
            mark({kHavePlot});
            start();
            playUntil("action2", 1.0f);
            const auto ask = [trigger] { trigger == kTouch ? touchAt({270, 600}) : pressBack(); };

            ask();
            ask(); // while the question is up nothing more is asked
            ASSERT_EQ(dialogs().size(), 1u);
            ConfirmLayer* dialog = dialogs().front();
            EXPECT_EQ(dialog->getKind(), DialogShowSeene::kSkipConfirmKind);
            EXPECT_GT(dialog->getLocalZOrder(), story()->getStory()->getLocalZOrder());
            const float stoppedAt = current()->getTrackTime();
            frames(45);
            EXPECT_EQ(current()->getAnimationName(), "action2");
            EXPECT_EQ(current()->getTrackTime(), stoppedAt) << "the story holds while it asks";

            press(dialog, skip ? "yes" : "no");
            if (skip) {
                EXPECT_EQ(screenName(), "GameMenuScene") << "yes leaves at once";
                EXPECT_EQ(stagedInt(kHavePlot), 1);
                // The story is gone after "yes", so the checks below, which go through story(),
                // are for "no" only.
                continue;
            }
            ASSERT_TRUE(story());
            EXPECT_TRUE(dialogs().empty());
            // Declining the skip must not count the story as shown.
            EXPECT_EQ(stagedInt(kHavePlot), kMark);
            frames(30);
            EXPECT_EQ(current()->getAnimationName(), "action2");
            // 30 frames at 60 a second are the half second added here; the 45 frames spent on the
            // question must not show up.
            EXPECT_NEAR(current()->getTrackTime(), stoppedAt + 0.5f, 1e-3f) << "no goes on where it stopped";
            ask();
            EXPECT_EQ(dialogs().size(), 1u) << "the question can be asked again";
        }
    }
}

TEST_F(StorySceneTest, MenuMusicStartsAfterAThirdOfASecond) {
    start();
    m_audio->clearRequests();
    // 17 frames are 0.283 seconds, just short of a third; the 3 after them make 20, or 0.333.
    frames(17);
    EXPECT_FALSE(heardMenuMusic());
    frames(3);
    EXPECT_TRUE(heardMenuMusic());
}

TEST_F(StorySceneTest, WithoutTheStorySkeletonThereIsNoScene) {
    const std::string empty =
        std::filesystem::temp_directory_path() / ("tolva-nostory-" + std::to_string(getpid()));
    std::filesystem::create_directories(empty);
    // A cached skeleton could be served without touching the disk, which would hide that the files
    // are absent.
    SpineHelper::clearCache();
    eng::FileUtils::instance().setAssetRoot(empty);
    std::vector<std::string> log;
    // The sink holds a reference to the local log, so the old one has to be put back before this
    // test returns.
    const auto old = eng::setLogSink([&log](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(DialogShowSeene::createScene(), nullptr);
    eng::setLogSink(old);
    eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
    std::filesystem::remove_all(empty);
    EXPECT_FALSE(log.empty()) << "the failure is reported";
}

// The battle's loading run fills the skeleton cache while the story is still the running scene: the
// story going must not throw that away (the battle parsed its gems again in play).
TEST_F(StorySceneTest, LeavingFreesTheStorysSkeletonAndKeepsWhatTheNextScreenLoaded) {
    // Starting from an empty cache makes the counts exact: 2 is the story's skeleton plus the
    // gem's loaded below, and 1 after the story leaves.
    SpineHelper::clearCache();
    start();
    frames(1);
    ASSERT_TRUE(SpineHelper::createWithHelper("Diamond/stone0_iphone/skeleton.json",
                                              "Diamond/stone0_iphone/stone0_iphone.atlas"));
    ASSERT_EQ(SpineHelper::cachedCount(), 2u);
    eng::Director::instance().replaceScene(eng::Scene::create());
    frames(2);
    ASSERT_EQ(story(), nullptr);
    EXPECT_EQ(SpineHelper::cachedCount(), 1u);
}

} // namespace
