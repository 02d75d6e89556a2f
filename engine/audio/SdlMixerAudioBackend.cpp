/*
 * Plays music and effects through SDL_mixer. open() starts SDL's audio subsystem and then the
 * device; m_deviceOpen is set only when both succeed, and without it requests do nothing, so the
 * game runs on in silence. Sounds are loaded on first use and cached by full path until the
 * destructor. m_channelEffect holds the effect id last started on each mixer channel, which is how
 * stopEffect() finds what to halt.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include "engine/base/QuietStderr.h"

#include <SDL.h>

#include <cmath>

namespace eng {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixChannels = 16;

// Maps 0..1 to SDL_mixer's 0..128, rounded to the nearest step: 0.5 gives 64.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (m_deviceOpen) {
        // The order matters: playback stops, then the cached sounds are freed while the mixer is
        // still open, because SDL_mixer's free functions must not run after Mix_CloseAudio().
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        m_music.clear();
        m_chunks.clear();
        Mix_CloseAudio();
        Mix_Quit();
    }
    // Tested separately, since the subsystem may have started even though the device did not open.
    if (m_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlMixerAudioBackend::open() {
    // A second call must not start the subsystem again, as the destructor quits it only once.
    if (m_subsystemStarted) {
        return;
    }
    bool opened = false;
    {
        // The sound servers' client libraries print pages of their own on a machine without sound.
        QuietStderr quiet;
        m_subsystemStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        opened =
            m_subsystemStarted && Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) == 0;
    }
    // Logged after the quiet block has ended, because AudioEngine's default sink writes to stderr.
    if (!opened) {
        log(std::string("no sound device (") + (m_subsystemStarted ? Mix_GetError() : SDL_GetError()) +
            "): running without sound");
        return;
    }
    m_deviceOpen = true;
    // Missing MP3 support is only logged; the device stays open for other formats.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        log(std::string("MP3 decoding unavailable (") + Mix_GetError() + ")");
    }
    // Sized by the number of channels SDL_mixer really allocated, with 0 meaning no effect.
    m_channelEffect.assign(static_cast<size_t>(Mix_AllocateChannels(kMixChannels)), 0);
}

void SdlMixerAudioBackend::reportLoadFailure(const char* what, const AudioAsset& asset) {
    // insert() reports true only for a new path, so a sound that fails on each request is logged
    // once. The load itself is tried again each time, as failures are not cached.
    if (m_reportedFailures.insert(asset.fullPath).second) {
        log(std::string("cannot load ") + what + " " + asset.name + " (" + asset.fullPath +
            "): " + Mix_GetError());
    }
}

Mix_Music* SdlMixerAudioBackend::music(const AudioAsset& asset) {
    if (auto found = m_music.find(asset.fullPath); found != m_music.end()) {
        return found->second.get();
    }
    Mix_Music* loaded = Mix_LoadMUS(asset.fullPath.c_str());
    if (loaded == nullptr) {
        reportLoadFailure("music", asset);
        return nullptr;
    }
    // The cache owns the music and frees it with Mix_FreeMusic; callers get a plain pointer that
    // they must not free.
    m_music.emplace(asset.fullPath, MusicPtr(loaded, Mix_FreeMusic));
    return loaded;
}

Mix_Chunk* SdlMixerAudioBackend::chunk(const AudioAsset& asset) {
    if (auto found = m_chunks.find(asset.fullPath); found != m_chunks.end()) {
        return found->second.get();
    }
    Mix_Chunk* loaded = Mix_LoadWAV(asset.fullPath.c_str());
    if (loaded == nullptr) {
        reportLoadFailure("effect", asset);
        return nullptr;
    }
    m_chunks.emplace(asset.fullPath, ChunkPtr(loaded, Mix_FreeChunk));
    return loaded;
}

void SdlMixerAudioBackend::playMusic(const AudioAsset& asset, bool loop) {
    if (!m_deviceOpen) {
        return;
    }
    // Halted before loading, so a track that cannot be loaded leaves silence rather than the
    // previous music.
    Mix_HaltMusic();
    Mix_Music* track = music(asset);
    if (track != nullptr && Mix_PlayMusic(track, loop ? -1 : 0) != 0) {
        log("cannot play music " + asset.name + ": " + Mix_GetError());
    }
}

void SdlMixerAudioBackend::stopMusic() {
    if (m_deviceOpen) {
        Mix_HaltMusic();
    }
}

void SdlMixerAudioBackend::pauseMusic() {
    if (m_deviceOpen) {
        Mix_PauseMusic();
    }
}

void SdlMixerAudioBackend::resumeMusic() {
    if (m_deviceOpen) {
        Mix_ResumeMusic();
    }
}

bool SdlMixerAudioBackend::isMusicPlaying() const {
    // Mix_PlayingMusic() stays nonzero while music is paused, so the pause needs its own test.
    return m_deviceOpen && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudioBackend::preloadMusic(const AudioAsset& asset) {
    if (m_deviceOpen) {
        music(asset);
    }
}

int SdlMixerAudioBackend::playEffect(const AudioAsset& asset) {
    if (!m_deviceOpen) {
        return 0;
    }
    Mix_Chunk* sound = chunk(asset);
    if (sound == nullptr) {
        return 0;
    }
    const int channel = Mix_PlayChannel(-1, sound, 0);
    if (channel < 0 || static_cast<size_t>(channel) >= m_channelEffect.size()) {
        // All channels busy: dropping one effect is better than cutting another.
        return 0;
    }
    // Ids keep counting up instead of reusing channel numbers. If effect 3 ends and effect 9 takes
    // over its channel, stopEffect(3) finds no match and leaves 9 playing.
    const int id = m_nextEffectId++;
    m_channelEffect[static_cast<size_t>(channel)] = id;
    return id;
}

void SdlMixerAudioBackend::stopEffect(int id) {
    if (!m_deviceOpen || id <= 0) {
        return;
    }
    for (size_t channel = 0; channel < m_channelEffect.size(); ++channel) {
        if (m_channelEffect[channel] == id) {
            Mix_HaltChannel(static_cast<int>(channel));
            m_channelEffect[channel] = 0;
            return;
        }
    }
}

void SdlMixerAudioBackend::preloadEffect(const AudioAsset& asset) {
    if (m_deviceOpen) {
        chunk(asset);
    }
}

void SdlMixerAudioBackend::pauseAll() {
    if (m_deviceOpen) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
}

void SdlMixerAudioBackend::resumeAll() {
    if (m_deviceOpen) {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void SdlMixerAudioBackend::stopAll() {
    if (m_deviceOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Clears the ids but keeps the table's size, which playEffect() checks channels against.
        m_channelEffect.assign(m_channelEffect.size(), 0);
    }
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    if (m_deviceOpen) {
        Mix_VolumeMusic(mixVolume(volume));
    }
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    if (m_deviceOpen) {
        Mix_Volume(-1, mixVolume(volume));
    }
}

} // namespace eng
