#pragma once
// The marker of the recolouring skill; stays until its owner removes it.

#include "effects/SkeletonEffect.h"

class SkillEffect_TouHuan : public SkeletonEffect {
public:
    // Null (with an assertion report) when its files cannot be read.
    static eng::Ptr<SkillEffect_TouHuan> createEffect();

private:
    SkillEffect_TouHuan() = default;
};
