/*
 * Sparks at full scale that do not remove themselves when the burst ends.
 */
#include "effects/EnergyCollectEffect.h"

eng::Ptr<EnergyCollectEffect> EnergyCollectEffect::createEffect() {
    eng::Ptr<EnergyCollectEffect> effect(new EnergyCollectEffect);
    if (!effect->initWithParticles("Effect/boom5in1.plist", 1.0f, {0, 0}, false))
        return nullptr;
    return effect;
}
