/*
 * Plays the blast skeleton with the default looping on, so the first completed loop removes the
 * node.
 */
#include "effects/BombEffect.h"

eng::Ptr<BombEffect> BombEffect::createEffect() {
    eng::Ptr<BombEffect> effect(new BombEffect);
    SkeletonLook look{"Effect/ClearFour/skeleton.json", "Effect/ClearFour/Clear4he1.atlas", "action1"};
    look.removeOnComplete = true;
    if (!effect->initWithLook(look))
        return nullptr;
    return effect;
}
