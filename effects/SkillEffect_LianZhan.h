#pragma once
// The look of a row or column gem: blades draw out, then circle along the line until the gem removes it.
// Unturned it lies along a row; the owner turns it 90 degrees for a column.

#include "effects/SkeletonEffect.h"

class SkillEffect_LianZhan : public SkeletonEffect {
public:
    // Null (with an assertion report) when its files cannot be read.
    static eng::Ptr<SkillEffect_LianZhan> createEffect();

private:
    SkillEffect_LianZhan() = default;
};
