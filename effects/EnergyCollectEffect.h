#pragma once
// The energy sparks that fly to the hero; the flight that carries them removes them.

#include "effects/ParticleEffect.h"

class EnergyCollectEffect : public ParticleEffect {
public:
    // Null (with an assertion report) when its files cannot be read.
    static eng::Ptr<EnergyCollectEffect> createEffect();

private:
    EnergyCollectEffect() = default;
};
