#pragma once
// The star burst left where a gem is removed.

#include "effects/ParticleEffect.h"

class RemoveEffect : public ParticleEffect {
public:
    // Null (with an assertion report) when its files cannot be read.
    static eng::Ptr<RemoveEffect> createEffect();

private:
    RemoveEffect() = default;
};
