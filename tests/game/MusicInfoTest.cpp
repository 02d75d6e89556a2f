/*
 * Checks which sound file a music id and variant lead to, and which requests reach the audio
 * backend when music and effects are played, stopped or switched off. The fixture puts a silent
 * backend into the shared audio engine, fills a table with short test names and loads the two
 * switches from the store. Calls on CMusicInfo pass through the engine and end as text lines in
 * the backend, which the tests take with requests(). Taking the lines also clears them, so a
 * comparison covers only what happened since the last read, and the order of steps within a test
 * matters.
 */
#include "FreshStoreTest.h"

#include "TolvaData/CMusicInfo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"

#include <cstdlib>

namespace {

class MusicInfoTest : public FreshStoreTest {
protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        auto backend = std::make_unique<eng::SilentAudioBackend>();
        // The pointer is taken before the move empties backend. The engine owns the object from
        // then on, so m_audio is good only until another backend is set.
        m_audio = backend.get();
        eng::AudioEngine::instance().setBackend(std::move(backend));
        for (int id = 0; id <= kSoundSwap; ++id) {
            const std::map<int, std::string> named = {
                {0, "menu"}, {1, "battle"}, {16, "drop"}, {18, "combo"}};
            const auto it = named.find(id);
            auto music = std::make_unique<_MusicInfo>();
            music->id = id;
            // Ids without a name of their own get "s" and their number, so a path in an
            // expectation shows which id it came from: id 6 gives s6.
            music->file = it != named.end() ? it->second : "s" + std::to_string(id);
            m_music.addMusicInfo(std::move(music));
        }
        m_music.loadType();
        m_audio->clearRequests();
    }
    void TearDown() override {
        // The engine is a singleton and outlives the test, so the backend is taken out before the
        // base fixture is torn down.
        eng::AudioEngine::instance().setBackend(nullptr);
        FreshStoreTest::TearDown();
    }

    std::vector<std::string> requests() {
        auto list = m_audio->requests();
        m_audio->clearRequests();
        return list;
    }

    using Lines = std::vector<std::string>;
    eng::SilentAudioBackend* m_audio = nullptr;
    CMusicInfo m_music;
};

TEST_F(MusicInfoTest, PathsFollowTheIdAndVariant) {
    struct Case {
        MusicId id;
        int variant;
        const char* path;
    };
    // Battle music appends the variant itself. The combo sound appends 17 + variant, from 18 for
    // variant 1 up to 24 for variant 7, where it stays: 12 gives 24 too. The landing sound has 16
    // whatever the variant, and the button sound ignores its variant.
    const Case cases[] = {
        {kMusicMenu, -1, "Sound/menu.mp3"},      {kSoundButton, 3, "Sound/s6.mp3"},
        {kMusicBattle, 2, "Sound/battle2.mp3"},  {kSoundCombo, 1, "Sound/combo18.mp3"},
        {kSoundCombo, 3, "Sound/combo20.mp3"},   {kSoundCombo, 7, "Sound/combo24.mp3"},
        {kSoundCombo, 12, "Sound/combo24.mp3"},  {kSoundGemsLand, -1, "Sound/drop16.mp3"},
        {kSoundGemsLand, 5, "Sound/drop16.mp3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_music.getRealUrlWithId(c.id, c.variant), c.path) << c.id << " " << c.variant;
}

TEST_F(MusicInfoTest, BattleMusicDrawsOneOfThreeVariants) {
    // The fixed seed makes the drand48 family of draws repeatable. Comparing the whole set after
    // 200 draws catches a missing variant as well as an unexpected fourth name.
    srand48(11);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(m_music.getRealUrlWithId(kMusicBattle, -1));
    EXPECT_EQ(seen, (std::set<std::string>{"Sound/battle1.mp3", "Sound/battle2.mp3", "Sound/battle3.mp3"}));
}

TEST_F(MusicInfoTest, AnIdTheTableLacksPlaysNothing) {
    std::vector<std::string> log;
    const auto old = eng::setLogSink([&log](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(m_music.getRealUrlWithId(static_cast<MusicId>(40), -1), "");
    m_music.playEngine(static_cast<MusicId>(40), -1);
    m_music.playMusic(static_cast<MusicId>(-1));
    eng::setLogSink(old);
    EXPECT_EQ(requests(), Lines{});
    EXPECT_FALSE(log.empty());
}

TEST_F(MusicInfoTest, SwitchesDecideWhatIsHeard) {
    m_music.playEngine(kSoundButton, -1);
    EXPECT_EQ(requests(), Lines{"effect play Sound/s6.mp3"});

    m_music.setSonudOnOrOff();
    EXPECT_FALSE(m_music.getIsSoundOn());
    m_music.playEngine(kSoundButton, -1);
    EXPECT_EQ(requests(), Lines{});

    m_music.setMusicOnOrOff();
    EXPECT_FALSE(m_music.getIsMusicOn());
    // Drops the request made by the switch itself, so that the next check sees only what playMusic
    // sends.
    requests();
    m_music.playMusic(kMusicMenu);
    // Music that is off is still started and then paused at once, whereas an effect with the sound
    // off sends no request.
    EXPECT_EQ(requests(), (Lines{"music play Sound/menu.mp3 loop", "music pause"}));
    EXPECT_EQ(stagedInt("musicOn"), 0);
    EXPECT_EQ(stagedInt("sonudOn"), 0);
}

TEST_F(MusicInfoTest, MusicSwitchedBackOnStartsAgainFromTheBeginning) {
    m_music.playMusic(kMusicMenu);
    EXPECT_EQ(requests(), Lines{"music play Sound/menu.mp3 loop"});
    m_music.setMusicOnOrOff();
    EXPECT_EQ(requests(), Lines{"music pause"});
    m_music.setMusicOnOrOff();
    EXPECT_EQ(requests(), Lines{"music play Sound/menu.mp3 loop"});
    EXPECT_EQ(stagedInt("musicOn"), 1);
}

TEST_F(MusicInfoTest, StoppedMusicStaysStopped) {
    // With no music started there is nothing to stop, so no request goes out.
    m_music.stopBackGroundMusic();
    EXPECT_EQ(requests(), Lines{});
    m_music.playMusic(kMusicMenu);
    m_music.stopBackGroundMusic();
    m_music.setMusicOnOrOff();
    m_music.setMusicOnOrOff();
    // Switching back on adds no fourth line: stopping forgot the track, so there is nothing to
    // start again.
    EXPECT_EQ(requests(), (Lines{"music play Sound/menu.mp3 loop", "music stop", "music pause"}));
}

TEST_F(MusicInfoTest, ReturningFromTheBackgroundHonoursTheMusicSwitch) {
    m_music.playMusic(kMusicMenu);
    m_music.resumeBackGroundMusic();
    m_music.setMusicOnOrOff();
    requests();
    m_music.resumeBackGroundMusic();
    EXPECT_EQ(requests(), Lines{});
    m_music.setMusicOnOrOff();
    requests();
    m_music.resumeBackGroundMusic();
    EXPECT_EQ(requests(), Lines{"music resume"});
}

TEST_F(MusicInfoTest, StoppingEffectsLeavesTheMusic) {
    m_music.playMusic(kMusicMenu);
    m_music.playEngine(kSoundSwap, -1);
    m_music.playEngine(kSoundCombo, 2);
    requests();
    m_music.stopAllEngine();
    // Effects are numbered from 1 in the order they were played. The music is not among them and
    // goes on playing.
    EXPECT_EQ(requests(), (Lines{"effect stop 1", "effect stop 2"}));
    EXPECT_TRUE(eng::AudioEngine::instance().isBackgroundMusicPlaying());
    m_music.stopAllEngine();
    EXPECT_EQ(requests(), Lines{});
}

TEST_F(MusicInfoTest, SwitchesAreReadFromTheStore) {
    // The two switches get opposite values, so mixed-up keys would show. The fixture has already
    // loaded them once, hence the second loadType.
    store().setIntegerForKey("musicOn", 0);
    store().setIntegerForKey("sonudOn", 1);
    m_music.loadType();
    EXPECT_FALSE(m_music.getIsMusicOn());
    EXPECT_TRUE(m_music.getIsSoundOn());
}

TEST_F(MusicInfoTest, LoadPreloadsTheMenuMusicAndTheCommonEffects) {
    m_music.load();
    EXPECT_EQ(requests(), (Lines{"music preload Sound/menu.mp3", "effect preload Sound/s4.mp3",
                                 "effect preload Sound/s5.mp3", "effect preload Sound/drop16.mp3"}));
}

} // namespace
