#include "engine/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace eng {

TrackEntry::TrackEntry(int track, const Animation* animation, bool loop, float delay)
    : m_track(track), m_animation(animation), m_loop(loop), m_delay(delay) {}

float TrackEntry::getAnimationTime() const {
    const double duration = m_animation->duration();
    if (m_time <= 0)
        return 0;
    if (!m_loop || duration <= 0)
        return static_cast<float>(std::min(m_time, duration));
    return static_cast<float>(std::fmod(m_time, duration));
}

} // namespace eng
