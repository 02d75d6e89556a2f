#pragma once

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {

// The game's one door to sound. Paths are asset-relative ("Sound/bg.mp3"); the resolver turns them
// into files for the backend. Until a host sets a backend, requests go to a SilentAudioBackend.
class AudioEngine {
public:
    using LogSink = AudioBackend::LogSink;
    using PathResolver = std::function<std::string(const std::string&)>;

    AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    static AudioEngine& instance();

    // A null backend puts the silent one back; hosts do that before SDL_Quit.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *m_backend; }

    // An empty resolver means identity.
    void setPathResolver(PathResolver resolver);
    // An empty sink means the default: stderr, prefixed "[audio] ".
    void setLogSink(LogSink sink);

    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void preloadBackgroundMusic(const std::string& path);

    // Returns 0 when nothing was played.
    int playEffect(const std::string& path);
    void stopEffect(int id);
    void preloadEffect(const std::string& path);

    void pauseAll();
    void resumeAll();
    void stopAll();

    // Clamped to [0, 1]; kept across backend changes.
    void setMusicVolume(float volume);
    float getMusicVolume() const { return m_musicVolume; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }

private:
    std::optional<AudioAsset> asset(const char* what, const std::string& path) const;

    std::unique_ptr<AudioBackend> m_backend;
    PathResolver m_resolver;
    LogSink m_log;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

} // namespace eng
