#pragma once
// The bolt of a colour clear: 112 points up the node's y axis, so the owner scales and turns it from one
// gem to the next. Stays until its owner removes it.

#include "effects/SkeletonEffect.h"

class ClearFiveDynamic : public SkeletonEffect {
public:
    // Null (with an assertion report) when its files cannot be read.
    static eng::Ptr<ClearFiveDynamic> createEffect();

private:
    ClearFiveDynamic() = default;
};
