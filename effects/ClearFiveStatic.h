#pragma once
// The glow on a gem taken by a colour clear; stays until its owner removes it.

#include "effects/SkeletonEffect.h"

class ClearFiveStatic : public SkeletonEffect {
public:
    // Null (with an assertion report) when its files cannot be read.
    static eng::Ptr<ClearFiveStatic> createEffect();

private:
    ClearFiveStatic() = default;
};
