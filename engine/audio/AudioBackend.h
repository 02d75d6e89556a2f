#pragma once

#include "engine/audio/AudioAsset.h"

#include <functional>
#include <string>

namespace eng {

// What AudioEngine needs from a sound system. Effect ids are positive; 0 means nothing played.
class AudioBackend {
public:
    using LogSink = std::function<void(const std::string&)>;

    virtual ~AudioBackend() = default;

    // Called once by AudioEngine after the log sink is set, so failures to start are reported.
    virtual void open() = 0;

    virtual void playMusic(const AudioAsset& music, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void preloadMusic(const AudioAsset& music) = 0;

    virtual int playEffect(const AudioAsset& effect) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void preloadEffect(const AudioAsset& effect) = 0;

    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void stopAll() = 0;

    // Volumes are already clamped to [0, 1].
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // A backend used without AudioEngine logs nothing until given a sink.
    void setLogSink(LogSink sink) { m_log = std::move(sink); }

protected:
    void log(const std::string& line) const;

private:
    LogSink m_log;
};

} // namespace eng
