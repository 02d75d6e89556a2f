#pragma once
// The values a skeleton shows at one moment: every bone's local transform and every slot's colour and
// region, plus the bones' transforms in skeleton space.

#include "engine/base/Geometry.h"

#include <limits>
#include <vector>

namespace eng {

class SkeletonData;

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

    Affine local() const;
    // a + (b - a) * t, per value (angles as plain numbers, no wrapping).
    static BonePose lerp(const BonePose& a, const BonePose& b, float t);
};

struct SlotPose {
    float color[4] = {1, 1, 1, 1}; // r, g, b, a in 0..1
    int region = -1;               // index into the atlas, -1 draws nothing
};

class SkeletonPose {
public:
    void setToSetup(const SkeletonData& data);
    void updateWorld(const SkeletonData& data);

    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
    std::vector<Affine> boneWorld; // skeleton space, filled by updateWorld()

private:
    // Each bone's last rotation with its cosine and sine: most bones do not turn from frame to frame.
    struct Turn {
        float degrees = std::numeric_limits<float>::quiet_NaN(), cs = 1, sn = 0; // NaN: never computed
    };
    std::vector<Turn> m_turns;
};

} // namespace eng
