/*
 * Drives widget properties from keyframe tracks. Starting a clip looks up each track's widget
 * once, applies the values at time 0 and schedules a step on the root; each step advances the time
 * and samples the tracks until the clip ends or wraps round. Stopping removes the timer and lets
 * go of the widgets, so it comes before every new start and before the end callback.
 */
#include "engine/ui/LayoutAnimation.h"

#include "engine/base/Log.h"
#include "engine/director/Scheduler.h"
#include "engine/ui/WidgetLookup.h"

#include <cmath>

namespace eng::ui {

namespace {
const std::string kTimerKey = "LayoutAnimation";
}

LayoutAnimation::LayoutAnimation(Widget* root, std::vector<LayoutAnimationClip> clips)
    : m_root(root), m_clips(std::move(clips)) {}

Ptr<LayoutAnimation> LayoutAnimation::create(Widget* root, std::vector<LayoutAnimationClip> clips) {
    return Ptr<LayoutAnimation>(new LayoutAnimation(root, std::move(clips)));
}

// The result points into m_clips, which does not change after construction, so it stays valid as
// long as the player.
const LayoutAnimationClip* LayoutAnimation::getClip(const std::string& name) const {
    for (const auto& c : m_clips)
        if (c.name == name)
            return &c;
    return nullptr;
}

const std::string& LayoutAnimation::getPlayingName() const {
    static const std::string none;
    return m_clip ? m_clip->name : none;
}

bool LayoutAnimation::play(const std::string& name) {
    const LayoutAnimationClip* clip = getClip(name);
    return play(name, clip && clip->loop);
}

bool LayoutAnimation::play(const std::string& name, bool loop) {
    // Runs before the lookup, so an unknown name also ends the clip that was playing.
    stop();
    const LayoutAnimationClip* clip = getClip(name);
    if (!clip || !m_root) {
        log("layout animation \"%s\" not found", name.c_str());
        return false;
    }
    m_clip = clip;
    // A clip of no length cannot loop, since the wrap in step() would divide by zero; it ends at
    // its first step instead.
    m_loop = loop && clip->duration > 0;
    m_time = 0;
    for (const auto& track : clip->tracks) {
        Widget* w = seekWidgetByName(m_root, track.widget);
        if (!w)
            log("layout animation \"%s\": no widget \"%s\"", name.c_str(), track.widget.c_str());
        // A missing widget still gets an entry, because applyAt() matches targets to tracks by
        // index.
        m_targets.push_back({w, w == m_root ? nullptr : w});
    }
    applyAt(0);
    m_root->schedule([this](float dt) { step(dt); }, 0, kTimerKey);
    return true;
}

void LayoutAnimation::stop() {
    if (m_root)
        m_root->unschedule(kTimerKey);
    m_clip = nullptr;
    m_targets.clear();
}

void LayoutAnimation::detach() {
    // The timer can be removed only while m_root is still set.
    stop();
    m_root = nullptr;
}

void LayoutAnimation::applyAt(float time) {
    for (std::size_t i = 0; i < m_clip->tracks.size(); ++i) {
        const auto& track = m_clip->tracks[i];
        Widget* w = m_targets[i].widget;
        if (!w)
            continue;
        // Properties without keys keep the value the widget already has.
        for (std::size_t p = 0; p < LayoutAnimationClip::kPropertyCount; ++p)
            if (!track.keys[p].empty())
                LayoutAnimationClip::apply(*w, static_cast<LayoutAnimationClip::Property>(p),
                                           LayoutAnimationClip::sample(track.keys[p], time));
    }
}

void LayoutAnimation::step(float dt) {
    if (!m_clip)
        return;
    m_time += dt;
    const double duration = m_clip->duration;
    if (m_time < duration - Scheduler::kTimeEpsilon) {
        applyAt(static_cast<float>(m_time));
        return;
    }
    if (m_loop) {
        // The overshoot carries into the next round: a duration of 1 and a time of 1.02 continue
        // at 0.02. A time just short of the end, within the tolerance, is left unchanged by fmod
        // and is set to 0 below.
        m_time = std::fmod(m_time, duration);
        if (duration - m_time < Scheduler::kTimeEpsilon)
            m_time = 0;
        applyAt(static_cast<float>(m_time));
        return;
    }
    applyAt(m_clip->duration);
    // Copied because stop() clears m_clip, while the callback still needs the name.
    const std::string name = m_clip->name;
    stop();
    Ptr<LayoutAnimation> keep(this); // the callback may drop the layout
    if (m_onEnd) {
        // The callback may set another one or start a new clip, so a copy is run.
        auto onEnd = m_onEnd;
        onEnd(name);
    }
}

} // namespace eng::ui
