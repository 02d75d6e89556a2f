#pragma once
// One named animation of a skeleton: keyframed bone and slot values and named events over a duration.

#include <string>
#include <vector>

namespace eng {

class SkeletonData;
class SkeletonPose;

enum class CurveType { Linear, Stepped, Ease };

struct Keyframe {
    float time = 0;
    // translate x, y; rotate angle; scale x, y; colour r, g, b, a (0..1); region index (-1 none).
    float value[4] = {0, 0, 0, 0};
    CurveType curve = CurveType::Linear; // how the value runs to the next key
};

enum class TimelineKind { Translate, Rotate, Scale, Color, Region };

struct Timeline {
    TimelineKind kind = TimelineKind::Translate;
    int target = 0;             // bone index, or slot index for Color and Region
    std::vector<Keyframe> keys; // at least one, sorted by time
};

struct AnimationEvent {
    float time = 0;
    std::string name;
};

class Animation {
public:
    Animation(std::string name, float duration, std::vector<Timeline> timelines,
              std::vector<AnimationEvent> events, std::size_t boneCount);

    const std::string& name() const { return m_name; }
    float duration() const { return m_duration; }
    const std::vector<AnimationEvent>& events() const { return m_events; } // sorted by time
    bool keysBone(int bone) const { return m_keyedBones[bone]; }

    // Writes the values keyed at `time` into the pose: translate and rotate add to the setup values, scale
    // multiplies them, colour and region replace them. Values this animation does not key are left alone.
    void apply(const SkeletonData& data, SkeletonPose& pose, float time) const;

    // Progress 0..1 between two keys shaped by the earlier key's curve.
    static float shape(CurveType curve, float u);

private:
    std::string m_name;
    float m_duration;
    std::vector<Timeline> m_timelines;
    std::vector<AnimationEvent> m_events;
    std::vector<bool> m_keyedBones;
};

} // namespace eng
