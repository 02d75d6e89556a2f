/*
 * Stands in for real sound by writing each request as one line through record(), in call order,
 * without loading or playing anything. Beside the lines it keeps a started and a paused flag, from
 * which isMusicPlaying() answers, so callers that poll the music see the state they asked for.
 * Effects leave nothing behind but the id counter.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <cstdio>

namespace eng {

namespace {

// Two decimals give every volume the same shape: 0.5 becomes "0.50".
std::string volumeText(float volume) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(volume));
    return text;
}

} // namespace

void SilentAudioBackend::playMusic(const AudioAsset& music, bool loop) {
    record("music play " + music.name + (loop ? " loop" : " once"));
    m_musicStarted = true;
    m_musicPaused = false;
}

void SilentAudioBackend::stopMusic() {
    record("music stop");
    m_musicStarted = false;
    m_musicPaused = false;
}

// The flag is set even when no music has started; playMusic() clears it.
void SilentAudioBackend::pauseMusic() {
    record("music pause");
    m_musicPaused = true;
}

void SilentAudioBackend::resumeMusic() {
    record("music resume");
    m_musicPaused = false;
}

void SilentAudioBackend::preloadMusic(const AudioAsset& music) {
    record("music preload " + music.name);
}

// Ids count up from 1 and differ even for the same effect.
int SilentAudioBackend::playEffect(const AudioAsset& effect) {
    record("effect play " + effect.name);
    return m_nextEffectId++;
}

void SilentAudioBackend::stopEffect(int id) {
    record("effect stop " + std::to_string(id));
}

void SilentAudioBackend::preloadEffect(const AudioAsset& effect) {
    record("effect preload " + effect.name);
}

void SilentAudioBackend::pauseAll() {
    record("pause all");
    m_musicPaused = true;
}

void SilentAudioBackend::resumeAll() {
    record("resume all");
    m_musicPaused = false;
}

void SilentAudioBackend::stopAll() {
    record("stop all");
    m_musicStarted = false;
    m_musicPaused = false;
}

void SilentAudioBackend::setMusicVolume(float volume) {
    record("music volume " + volumeText(volume));
}

void SilentAudioBackend::setEffectsVolume(float volume) {
    record("effects volume " + volumeText(volume));
}

} // namespace eng
