/*
 * Evaluates keyed timelines at a given time and writes the results into a skeleton pose. The
 * constructor puts keys and events in time order and notes which bones are keyed; apply relies on
 * that order to find the keys around the time by binary search, and shape bends the progress
 * between them.
 */
#include "engine/anim/Animation.h"

#include "engine/action/ActionMath.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPose.h"

#include <algorithm>

namespace eng {

namespace {

// The keyed values at `time`: the first key holds before it, the last after it.
void sample(const std::vector<Keyframe>& keys, float time, float out[4]) {
    // Finds the first key later than `time`, so a key exactly at `time` already counts, and of
    // several keys at one time the last wins. The list must not be empty, since its front or back
    // is read below.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys.begin() || next == keys.end()) {
        const Keyframe& k = next == keys.begin() ? keys.front() : keys.back();
        std::copy(k.value, k.value + 4, out);
        return;
    }
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // Here a.time <= time < b.time, so the divisor is above 0. Keys at 1 and 3 with time 1.5 give
    // 0.25.
    const float u = Animation::shape(a.curve, (time - a.time) / (b.time - a.time));
    for (int i = 0; i < 4; ++i)
        out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
}

} // namespace

Animation::Animation(std::string name, float duration, std::vector<Timeline> timelines,
                     std::vector<AnimationEvent> events, std::size_t boneCount)
    : m_name(std::move(name)), m_duration(duration), m_timelines(std::move(timelines)),
      m_events(std::move(events)), m_keyedBones(boneCount, false) {
    // A stable sort keeps events that share a time in the order given; the keys below are treated
    // alike.
    std::stable_sort(m_events.begin(), m_events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (Timeline& t : m_timelines) {
        std::stable_sort(t.keys.begin(), t.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        // Region keys switch at their time; there is nothing between two regions.
        if (t.kind == TimelineKind::Region)
            for (Keyframe& k : t.keys)
                k.curve = CurveType::Stepped;
        // For Color and Region the target is a slot index, which would mark an unrelated bone or
        // run past the end.
        if (t.kind != TimelineKind::Color && t.kind != TimelineKind::Region)
            m_keyedBones[t.target] = true;
    }
}

float Animation::shape(CurveType curve, float u) {
    switch (curve) {
    case CurveType::Stepped:
        // Progress 0 holds the earlier key's value until the next key's time is reached.
        return 0;
    case CurveType::Ease:
        return tween::easeKey(u);
    case CurveType::Linear:
        break;
    }
    return u;
}

void Animation::apply(const SkeletonData& data, SkeletonPose& pose, float time) const {
    for (const Timeline& t : m_timelines) {
        float v[4];
        sample(t.keys, time, v);
        if (t.kind == TimelineKind::Color || t.kind == TimelineKind::Region) {
            SlotPose& slot = pose.slots[t.target];
            if (t.kind == TimelineKind::Color)
                std::copy(v, v + 4, slot.color);
            else
                slot.region = static_cast<int>(v[0]);
            continue;
        }
        // Starting from the setup values, not from the pose, keeps repeated calls from adding up:
        // setup rotation 30 with key 10 gives 40 each time.
        const BonePose& setup = data.bones()[t.target].setup;
        BonePose& bone = pose.bones[t.target];
        switch (t.kind) {
        case TimelineKind::Translate:
            bone.x = setup.x + v[0];
            bone.y = setup.y + v[1];
            break;
        case TimelineKind::Rotate:
            bone.rotation = setup.rotation + v[0];
            break;
        case TimelineKind::Scale:
            bone.scaleX = setup.scaleX * v[0];
            bone.scaleY = setup.scaleY * v[1];
            break;
        default:
            break;
        }
    }
}

} // namespace eng
