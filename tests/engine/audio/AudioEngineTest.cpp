/*
 * Checks the audio engine through a backend that plays nothing and writes down each request as a
 * line of text. The fixture gives the engine such a backend, keeps a raw pointer for reading its
 * list, and collects log lines separately. Tests call the engine and then compare the requests,
 * the log and the engine's own state, which shows what was passed on, changed or held back. The
 * last test uses the shared instance instead of the fixture's engine.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using eng::SilentAudioBackend;
using Lines = std::vector<std::string>;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<SilentAudioBackend>();
        // Taken before the move, since the engine owns the backend afterwards. The pointer is good
        // only while the engine keeps this backend, so tests that switch backends read the new one
        // through its own pointer.
        m_silent = backend.get();
        m_audio.setLogSink([this](const std::string& line) { m_log.push_back(line); });
        m_audio.setBackend(std::move(backend));
        // Setting a backend sends it the current volumes, so those lines are removed to let tests
        // start from an empty list.
        m_silent->clearRequests();
    }

    eng::AudioEngine m_audio;
    SilentAudioBackend* m_silent = nullptr;
    Lines m_log;
};

TEST_F(AudioEngineTest, SilentBackendRecordsEveryRequestInOrder) {
    m_audio.preloadBackgroundMusic("Sound/bg.mp3");
    m_audio.preloadEffect("Sound/x.mp3");
    m_audio.playBackgroundMusic("Sound/bg.mp3");
    m_audio.playBackgroundMusic("Sound/win.mp3", false);
    const int first = m_audio.playEffect("Sound/x.mp3");
    const int second = m_audio.playEffect("Sound/y.mp3");
    m_audio.stopEffect(first);
    m_audio.pauseBackgroundMusic();
    m_audio.resumeBackgroundMusic();
    m_audio.pauseAll();
    m_audio.resumeAll();
    m_audio.stopBackgroundMusic();
    m_audio.stopAll();

    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    EXPECT_GT(second, 0);
    // Only the stop line holds an effect id, and it must be the one playEffect returned for the
    // first effect, not the second.
    const Lines expected = {"music preload Sound/bg.mp3",
                            "effect preload Sound/x.mp3",
                            "music play Sound/bg.mp3 loop",
                            "music play Sound/win.mp3 once",
                            "effect play Sound/x.mp3",
                            "effect play Sound/y.mp3",
                            "effect stop " + std::to_string(first),
                            "music pause",
                            "music resume",
                            "pause all",
                            "resume all",
                            "music stop",
                            "stop all"};
    EXPECT_EQ(m_silent->requests(), expected);
    EXPECT_TRUE(m_log.empty());
}

// A paused track counts as not playing. The two ways to pause and the two ways to stop are each
// tried while music is playing, which is why it is started again before the last stop.
TEST_F(AudioEngineTest, MusicPlayingFollowsPauseResumeAndStop) {
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    m_audio.playBackgroundMusic("Sound/bg.mp3");
    EXPECT_TRUE(m_audio.isBackgroundMusicPlaying());
    m_audio.pauseBackgroundMusic();
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    m_audio.resumeBackgroundMusic();
    EXPECT_TRUE(m_audio.isBackgroundMusicPlaying());
    m_audio.pauseAll();
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    m_audio.resumeAll();
    EXPECT_TRUE(m_audio.isBackgroundMusicPlaying());
    m_audio.stopAll();
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    m_audio.playBackgroundMusic("Sound/bg.mp3");
    m_audio.stopBackgroundMusic();
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EmptyPathsAreLoggedAndNotPassedOn) {
    m_audio.playBackgroundMusic("");
    m_audio.preloadBackgroundMusic("");
    // 0 stands for no effect; ids of effects that were started are above 0.
    EXPECT_EQ(m_audio.playEffect(""), 0);
    m_audio.preloadEffect("");

    EXPECT_TRUE(m_silent->requests().empty());
    EXPECT_EQ(m_log.size(), 4u);
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesAreClampedAndCarriedToTheNextBackend) {
    struct Case {
        float given;
        float kept;
        const char* recorded;
    };
    // Values outside 0 to 1 move to the nearer bound, and NaN, which has no nearer bound, becomes
    // 0. The kept values 0, 0.5 and 1 are exact in a float, so they can be compared with
    // EXPECT_EQ.
    const Case cases[] = {
        {0.5f, 0.5f, "0.50"}, {1.5f, 1.0f, "1.00"}, {-0.25f, 0.0f, "0.00"}, {std::nanf(""), 0.0f, "0.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded);
        m_silent->clearRequests();
        m_audio.setMusicVolume(c.given);
        m_audio.setEffectsVolume(c.given);
        EXPECT_EQ(m_audio.getMusicVolume(), c.kept);
        EXPECT_EQ(m_audio.getEffectsVolume(), c.kept);
        EXPECT_EQ(m_silent->requests(), (Lines{std::string("music volume ") + c.recorded,
                                               std::string("effects volume ") + c.recorded}));
    }

    // Two different volumes, so that a mix-up of music and effects on the way to the next backend
    // would show.
    m_audio.setMusicVolume(0.3f);
    m_audio.setEffectsVolume(0.7f);
    auto next = std::make_unique<SilentAudioBackend>();
    SilentAudioBackend* nextSilent = next.get();
    m_audio.setBackend(std::move(next));
    EXPECT_EQ(nextSilent->requests(), (Lines{"music volume 0.30", "effects volume 0.70"}));
}

TEST_F(AudioEngineTest, NullBackendFallsBackToSilent) {
    m_audio.setBackend(nullptr);
    // The pointer form of dynamic_cast gives null for another backend type, so the ASSERT stops
    // the test before the pointer is used.
    auto* silent = dynamic_cast<SilentAudioBackend*>(&m_audio.backend());
    ASSERT_NE(silent, nullptr);
    silent->clearRequests();
    EXPECT_GT(m_audio.playEffect("Sound/x.mp3"), 0);
    EXPECT_EQ(silent->requests(), Lines{"effect play Sound/x.mp3"});
}

TEST(AudioEngineInstance, StartsSilentSoCallsBeforeAHostSetsABackendAreSafe) {
    auto* silent = dynamic_cast<SilentAudioBackend*>(&eng::AudioEngine::instance().backend());
    ASSERT_NE(silent, nullptr);
    eng::AudioEngine::instance().playBackgroundMusic("Sound/bg.mp3");
    // Only the last request is checked, because the instance is shared by the whole process and
    // its list may already hold others.
    EXPECT_EQ(silent->requests().back(), "music play Sound/bg.mp3 loop");
}

} // namespace
