/*
 * The looping glow is shifted by (48, 35) inside the node, which leaves the node's own position to
 * its owner.
 */
#include "effects/ClearFiveStatic.h"

eng::Ptr<ClearFiveStatic> ClearFiveStatic::createEffect() {
    eng::Ptr<ClearFiveStatic> effect(new ClearFiveStatic);
    SkeletonLook look{"Effect/ClearFive_1/skeleton.json", "Effect/ClearFive_1/Clear5he1_1.atlas", "action1"};
    look.offset = {48, 35};
    if (!effect->initWithLook(look))
        return nullptr;
    return effect;
}
