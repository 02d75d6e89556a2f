#include "engine/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace eng {

TrackEntry::TrackEntry(int track, const Animation* animation, bool loop, float delay)
    : m_track(track), m_animation(animation), m_loop(loop), m_delay(delay) {}

float TrackEntry::animationTime(double trackTime, bool loop, double duration) {
    if (trackTime <= 0)
        return 0;
    if (!loop || duration <= 0)
        return static_cast<float>(std::min(trackTime, duration));
    return static_cast<float>(std::fmod(trackTime, duration));
}

} // namespace eng
