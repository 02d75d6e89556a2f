#pragma once
// The beam of a row or column clear, up and down the node's y axis (a column; the owner turns it for a
// row). Played once, then gone.

#include "effects/SkeletonEffect.h"

class SkillEffect_LZDoing : public SkeletonEffect {
public:
    // Null (with an assertion report) when its files cannot be read.
    static eng::Ptr<SkillEffect_LZDoing> createEffect();

private:
    SkillEffect_LZDoing() = default;
};
