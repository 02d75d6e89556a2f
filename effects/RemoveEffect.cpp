/*
 * A burst at 0.7 scale that removes its node once it has finished.
 */
#include "effects/RemoveEffect.h"

eng::Ptr<RemoveEffect> RemoveEffect::createEffect() {
    eng::Ptr<RemoveEffect> effect(new RemoveEffect);
    if (!effect->initWithParticles("Effect/star_1.plist", 0.7f, {0, 0}, true))
        return nullptr;
    return effect;
}
