/*
 * Runs an AudioEngine with the SDL mixer backend on SDL's dummy driver, so playback can be tested
 * on machines without sound hardware. For every test the fixture writes two short WAV files into a
 * folder of its own and points the engine's path resolver there and its log at a vector. A test
 * then installs the backend itself through useSdl(), because the driver variable has to be settled
 * before that call. What the engine reports is judged by its return values and by the number of
 * collected log lines.
 */
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// 16-bit mono PCM square wave, enough for the mixer to decode and play.
void writeWav(const fs::path& path, int samples) {
    constexpr std::uint32_t kRate = 22050;
    // WAV numbers are little-endian, so the lowest byte goes out first whatever the byte order of
    // the machine.
    auto put32 = [](std::ofstream& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.put(static_cast<char>((v >> (8 * i)) & 0xff));
        }
    };
    auto put16 = [](std::ofstream& out, std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    // Two bytes for each mono sample: 2205 samples make 4410 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(samples * 2);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data chunk's header make 36, plus the samples.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    // Format 1 is plain PCM; the 1 after it is the channel count.
    put16(out, 1);
    put16(out, 1);
    put32(out, kRate);
    // Bytes per second, which must agree with the rate and the 2-byte frame written next: 22050 *
    // 2 = 44100.
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (int i = 0; i < samples; ++i) {
        // The sign flips every 50 samples, so a full wave takes 100, about 220 Hz. The cast keeps
        // the two's complement bits: -8000 becomes 57536.
        put16(out, static_cast<std::uint16_t>((i / 50) % 2 ? 8000 : -8000));
    }
}

class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument overwrites an earlier value, so the driver name set by the no-device
        // test cannot leak into a later test.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = fs::path(::testing::TempDir()) /
                 ("tolva_audio_" + std::string(test->name()) + "_" + std::to_string(getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "Sound");
        writeWav(m_root / "Sound/loop.wav", 11025);
        writeWav(m_root / "Sound/hit.wav", 2205);
        m_audio.setLogSink([this](const std::string& line) { m_log.push_back(line); });
        m_audio.setPathResolver([this](const std::string& path) { return (m_root / path).string(); });
    }

    void TearDown() override {
        // The backend goes while the log and the folder still exist. Members are destroyed in
        // reverse order, so m_log would be gone before m_audio.
        m_audio.setBackend(nullptr);
        fs::remove_all(m_root);
    }

    eng::SdlMixerAudioBackend& useSdl() {
        auto backend = std::make_unique<eng::SdlMixerAudioBackend>();
        // The reference is taken before the move empties the pointer. The engine owns the backend
        // from then on, so the reference is good only until the backend is replaced.
        eng::SdlMixerAudioBackend& sdl = *backend;
        m_audio.setBackend(std::move(backend));
        return sdl;
    }

    size_t logLinesWith(const std::string& text) const {
        size_t count = 0;
        for (const std::string& line : m_log) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    fs::path m_root;
    eng::AudioEngine m_audio;
    std::vector<std::string> m_log;
};

TEST_F(SdlMixerAudioBackendTest, DummyDeviceOpensAndPlaysGeneratedWav) {
    const eng::SdlMixerAudioBackend& sdl = useSdl();
    ASSERT_TRUE(sdl.isDeviceOpen());

    m_audio.preloadEffect("Sound/hit.wav");
    m_audio.playBackgroundMusic("Sound/loop.wav");
    EXPECT_TRUE(m_audio.isBackgroundMusicPlaying());
    m_audio.pauseBackgroundMusic();
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    m_audio.resumeBackgroundMusic();
    EXPECT_TRUE(m_audio.isBackgroundMusicPlaying());

    // The same file is started twice in a row: each start needs its own positive id, since 0 is
    // the answer for an effect that did not play.
    const int first = m_audio.playEffect("Sound/hit.wav");
    const int second = m_audio.playEffect("Sound/hit.wav");
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_NE(first, second);
    m_audio.stopEffect(first);
    m_audio.setMusicVolume(0.5f);
    m_audio.setEffectsVolume(0.25f);

    m_audio.pauseAll();
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    m_audio.resumeAll();
    EXPECT_TRUE(m_audio.isBackgroundMusicPlaying());
    m_audio.stopAll();
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());

    // Nothing to report, which also means MP3 decoding is available for the game's sounds.
    EXPECT_TRUE(m_log.empty()) << m_log.front();
}

TEST_F(SdlMixerAudioBackendTest, MissingFilesAreLoggedOnceAndNeverPlay) {
    useSdl();
    EXPECT_EQ(m_audio.playEffect("Sound/missing.mp3"), 0);
    EXPECT_EQ(m_audio.playEffect("Sound/missing.mp3"), 0);
    m_audio.preloadEffect("Sound/missing.mp3");
    m_audio.playBackgroundMusic("Sound/nobg.mp3");
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());

    // Two plays and a preload asked for this file, yet only the first failure is logged.
    EXPECT_EQ(logLinesWith("Sound/missing.mp3"), 1u);
    EXPECT_EQ(logLinesWith("Sound/nobg.mp3"), 1u);
    EXPECT_EQ(m_log.size(), 2u);

    // The device is still fine for files that exist.
    EXPECT_GT(m_audio.playEffect("Sound/hit.wav"), 0);
}

TEST_F(SdlMixerAudioBackendTest, NoAudioDeviceLogsOneLineAndStaysQuiet) {
    // Set after SetUp chose the dummy driver and before useSdl() installs the backend, so opening
    // the device fails.
    setenv("SDL_AUDIODRIVER", "tolva_no_such_driver", 1);
    const eng::SdlMixerAudioBackend& sdl = useSdl();
    EXPECT_FALSE(sdl.isDeviceOpen());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log.front().find("running without sound"), std::string::npos) << m_log.front();

    // Both WAV files exist here, so the silence comes from the missing device and not from a
    // missing file.
    m_audio.preloadBackgroundMusic("Sound/loop.wav");
    m_audio.playBackgroundMusic("Sound/loop.wav");
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    EXPECT_EQ(m_audio.playEffect("Sound/hit.wav"), 0);
    m_audio.stopEffect(1);
    m_audio.pauseAll();
    m_audio.resumeAll();
    m_audio.stopAll();
    m_audio.setMusicVolume(0.5f);
    EXPECT_EQ(m_log.size(), 1u);
}

} // namespace
