/*
 * Answers where a track entry stands in time. The owning skeleton may still owe it time steps, so
 * both time getters call catchUp() before reading m_time, and setTimeScale() calls beforeChange()
 * before the scale changes.
 */
#include "engine/anim/TrackEntry.h"

#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

namespace eng {

TrackEntry::TrackEntry(int track, const Animation* animation, bool loop, float delay)
    : m_track(track), m_animation(animation), m_loop(loop), m_delay(delay) {}

float TrackEntry::getTrackTime() const {
    if (m_owner)
        m_owner->catchUp();
    return static_cast<float>(m_time);
}

float TrackEntry::getAnimationTime() const {
    if (m_owner)
        m_owner->catchUp();
    return animationTime(m_time, m_loop, m_animation->duration());
}

void TrackEntry::setTimeScale(float s) {
    if (m_owner)
        m_owner->beforeChange();
    m_timeScale = std::max(0.0f, s);
}

float TrackEntry::animationTime(double trackTime, bool loop, double duration) {
    if (trackTime <= 0)
        return 0;
    if (!loop || duration <= 0)
        return static_cast<float>(std::min(trackTime, duration));
    // Wraps a loop: 2.5 seconds into a 1 second animation gives 0.5, and exactly 2 gives 0.
    return static_cast<float>(std::fmod(trackTime, duration));
}

} // namespace eng
