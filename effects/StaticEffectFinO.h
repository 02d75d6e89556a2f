#pragma once
// The fire that burns on a bomb gem, below its centre.

#include "effects/ParticleEffect.h"

class StaticEffectFinO : public ParticleEffect {
public:
    // Null (with an assertion report) when its files cannot be read.
    static eng::Ptr<StaticEffectFinO> createEffect();

private:
    StaticEffectFinO() = default;
};
