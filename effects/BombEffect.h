#pragma once
// The blast of a bomb clear; one loop, then gone.

#include "effects/SkeletonEffect.h"

class BombEffect : public SkeletonEffect {
public:
    // Null (with an assertion report) when its files cannot be read.
    static eng::Ptr<BombEffect> createEffect();

private:
    BombEffect() = default;
};
