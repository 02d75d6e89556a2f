#pragma once
// The look of a cross gem, tinted by the gem's colour; stays until the gem removes it.

#include "effects/SkeletonEffect.h"

class StaticEffectFiinO : public SkeletonEffect {
public:
    // `color` is the gem kind 0..6; any other value keeps the art's own white.
    static eng::Ptr<StaticEffectFiinO> createEffect(int color);
    int getEffectColor() const { return m_color; }

private:
    StaticEffectFiinO() = default;
    int m_color = -1;
};
