#pragma once
// The row-and-column burst of a cross clear, placed on its cell; one loop, then gone.

#include "effects/SkeletonEffect.h"

class TenClearEffect : public SkeletonEffect {
public:
    // Null (with an assertion report) when its files cannot be read.
    static eng::Ptr<TenClearEffect> createEffect(int x, int y);

private:
    TenClearEffect() = default;
};
