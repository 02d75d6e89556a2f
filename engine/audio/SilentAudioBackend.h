#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace eng {

// Plays nothing; keeps every request as one readable line ("music play Sound/bg.mp3 loop",
// "effect play Sound/x.mp3", "pause all", ...) so tests and headless runs can check what was asked.
class SilentAudioBackend final : public AudioBackend {
public:
    void open() override {}

    void playMusic(const AudioAsset& music, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return m_musicStarted && !m_musicPaused; }
    void preloadMusic(const AudioAsset& music) override;

    int playEffect(const AudioAsset& effect) override;
    void stopEffect(int id) override;
    void preloadEffect(const AudioAsset& effect) override;

    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;

    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

    const std::vector<std::string>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

private:
    void record(std::string line) { m_requests.push_back(std::move(line)); }

    std::vector<std::string> m_requests;
    bool m_musicStarted = false;
    bool m_musicPaused = false;
    int m_nextEffectId = 1;
};

} // namespace eng
