/*
 * One burst loop placed at the centre of a 66-point cell: cell (2, 3) gives (165, 231).
 */
#include "effects/TenClearEffect.h"

eng::Ptr<TenClearEffect> TenClearEffect::createEffect(int x, int y) {
    eng::Ptr<TenClearEffect> effect(new TenClearEffect);
    SkeletonLook look{"Effect/ClearT/skeleton.json", "Effect/ClearT/ClearThe1.atlas", "action1"};
    look.removeOnComplete = true;
    if (!effect->initWithLook(look))
        return nullptr;
    effect->setPosition(66.0f * x + 33, 66.0f * y + 33);
    return effect;
}
