#pragma once

#include "engine/audio/AudioBackend.h"

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

// Sound through SDL2_mixer. Without an audio device every call is a quiet no-op, so a machine
// without sound still runs the game.
class SdlMixerAudioBackend final : public AudioBackend {
public:
    SdlMixerAudioBackend() = default;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;
    ~SdlMixerAudioBackend() override;

    void open() override;
    bool isDeviceOpen() const { return m_deviceOpen; }

    void playMusic(const AudioAsset& music, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void preloadMusic(const AudioAsset& music) override;

    int playEffect(const AudioAsset& effect) override;
    void stopEffect(int id) override;
    void preloadEffect(const AudioAsset& effect) override;

    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;

    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

private:
    using MusicPtr = std::unique_ptr<Mix_Music, void (*)(Mix_Music*)>;
    using ChunkPtr = std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>;

    Mix_Music* music(const AudioAsset& asset);
    Mix_Chunk* chunk(const AudioAsset& asset);
    // Reports a file that would not load once, not on every play.
    void reportLoadFailure(const char* what, const AudioAsset& asset);

    bool m_subsystemStarted = false;
    bool m_deviceOpen = false;
    std::unordered_map<std::string, MusicPtr> m_music;
    std::unordered_map<std::string, ChunkPtr> m_chunks;
    std::unordered_set<std::string> m_reportedFailures;
    // Channels are reused, so each remembers the id of the effect it last started; stopping an
    // effect that already ended must not cut a newer one on the same channel.
    std::vector<int> m_channelEffect;
    int m_nextEffectId = 1;
};

} // namespace eng
