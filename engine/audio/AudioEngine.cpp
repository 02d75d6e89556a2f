/*
 * Forwards sound requests to the current backend, after asset() has checked and resolved paths and
 * clampVolume() has limited volumes. The backend, resolver and log sink are never empty, since the
 * constructor fills them and each setter replaces an empty argument with a default; the forwarding
 * methods rely on that and do not test. Volumes are remembered here, so that they outlive a
 * backend.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <iostream>

namespace eng {

namespace {

void logToStderr(const std::string& line) {
    std::cerr << "[audio] " << line << '\n';
}

std::string identity(const std::string& path) {
    return path;
}

float clampVolume(float volume) {
    // NaN compares false and ends up silent rather than poisoning the mixer.
    return volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

} // namespace

AudioEngine::AudioEngine()
    : m_backend(std::make_unique<SilentAudioBackend>()), m_resolver(identity), m_log(logToStderr) {
    m_backend->setLogSink(m_log);
}

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

// Assigning destroys the old backend before the new one is opened, so the old one can release the
// sound device first. Volumes must follow open(), because a backend such as SdlMixerAudioBackend
// ignores them until its device is open.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    m_backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    m_backend->setLogSink(m_log);
    m_backend->open();
    m_backend->setMusicVolume(m_musicVolume);
    m_backend->setEffectsVolume(m_effectsVolume);
}

void AudioEngine::setPathResolver(PathResolver resolver) {
    m_resolver = resolver ? std::move(resolver) : PathResolver(identity);
}

void AudioEngine::setLogSink(LogSink sink) {
    m_log = sink ? std::move(sink) : LogSink(logToStderr);
    m_backend->setLogSink(m_log);
}

// An empty path is logged and gives no asset, so backends are never asked to load one. Otherwise
// the name keeps the path as the game wrote it, and only fullPath goes through the resolver.
std::optional<AudioAsset> AudioEngine::asset(const char* what, const std::string& path) const {
    if (path.empty()) {
        m_log(std::string("empty ") + what + " path ignored");
        return std::nullopt;
    }
    return AudioAsset{path, m_resolver(path)};
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (auto music = asset("music", path)) {
        m_backend->playMusic(*music, loop);
    }
}

void AudioEngine::stopBackgroundMusic() {
    m_backend->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    m_backend->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    m_backend->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return m_backend->isMusicPlaying();
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (auto music = asset("music", path)) {
        m_backend->preloadMusic(*music);
    }
}

int AudioEngine::playEffect(const std::string& path) {
    auto effect = asset("effect", path);
    return effect ? m_backend->playEffect(*effect) : 0;
}

void AudioEngine::stopEffect(int id) {
    m_backend->stopEffect(id);
}

void AudioEngine::preloadEffect(const std::string& path) {
    if (auto effect = asset("effect", path)) {
        m_backend->preloadEffect(*effect);
    }
}

void AudioEngine::pauseAll() {
    m_backend->pauseAll();
}

void AudioEngine::resumeAll() {
    m_backend->resumeAll();
}

void AudioEngine::stopAll() {
    m_backend->stopAll();
}

void AudioEngine::setMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    m_backend->setMusicVolume(m_musicVolume);
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    m_backend->setEffectsVolume(m_effectsVolume);
}

} // namespace eng
