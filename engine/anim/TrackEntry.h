#pragma once
// One animation playing (or queued) on a track of a SkeletonAnimation.

#include "engine/anim/Animation.h"
#include "engine/base/Ref.h"

#include <limits>
#include <string>

namespace eng {

class SkeletonAnimation;

class TrackEntry : public Ref {
public:
    TrackEntry(int track, const Animation* animation, bool loop, float delay);

    int getTrackIndex() const { return m_track; }
    const std::string& getAnimationName() const { return m_animation->name(); }
    const Animation* getAnimation() const { return m_animation; }
    bool isLoop() const { return m_loop; }
    float getDuration() const { return m_animation->duration(); }
    // Seconds played, scaled by both time scales; negative while a delayed first entry waits.
    float getTrackTime() const;
    // Where in the animation the pose is taken: wrapped for a loop, held at the end otherwise.
    float getAnimationTime() const;
    static float animationTime(double trackTime, bool loop, double duration);
    int getLoopCount() const { return m_loops; }
    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float s); // no playing backwards
    float getDelay() const { return m_delay; }
    float getMixDuration() const { return m_mixDuration; }

private:
    friend class SkeletonAnimation;

    int m_track;
    const Animation* m_animation;
    bool m_loop;
    float m_delay;
    float m_timeScale = 1;
    double m_time = 0;
    bool m_fresh = true;    // no update has advanced it yet: events at its very start are still due
    int m_loops = 0;        // loops completed
    bool m_started = false; // its Start has been delivered
    float m_mixDuration = 0;
    double m_mixTime = 0;
    // The track time of the next event or loop end still to report (minus infinity: not looked up yet).
    double m_nextReport = -std::numeric_limits<double>::infinity();
    // The skeleton whose current entry this is: it may owe this entry quiet frames' time steps.
    SkeletonAnimation* m_owner = nullptr;
};

} // namespace eng
