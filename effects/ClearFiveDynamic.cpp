/*
 * The default look loops without removing itself; a failed init drops the half-built node and
 * answers null.
 */
#include "effects/ClearFiveDynamic.h"

eng::Ptr<ClearFiveDynamic> ClearFiveDynamic::createEffect() {
    eng::Ptr<ClearFiveDynamic> effect(new ClearFiveDynamic);
    SkeletonLook look{"Effect/ClearFive_2/skeleton.json", "Effect/ClearFive_2/Clear5he1_2.atlas", "action1"};
    if (!effect->initWithLook(look))
        return nullptr;
    return effect;
}
