#pragma once
// The hint marker put on a cell corner; stays until the hints are cleared.

#include "effects/SkeletonEffect.h"

class ClearTipsEffect : public SkeletonEffect {
public:
    // Null (with an assertion report) when its files cannot be read.
    static eng::Ptr<ClearTipsEffect> createEffect();

private:
    ClearTipsEffect() = default;
};
