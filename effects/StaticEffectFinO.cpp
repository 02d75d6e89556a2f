/*
 * Fire set 33 points below the node's origin, removing the node if it finishes.
 */
#include "effects/StaticEffectFinO.h"

eng::Ptr<StaticEffectFinO> StaticEffectFinO::createEffect() {
    eng::Ptr<StaticEffectFinO> effect(new StaticEffectFinO);
    if (!effect->initWithParticles("Effect/4in1fire.plist", 0.7f, {0, -33}, true))
        return nullptr;
    return effect;
}
