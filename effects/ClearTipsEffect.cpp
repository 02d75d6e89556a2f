/*
 * Resolves both spine paths through CGameTools, then loops the marker at (48, 35) inside the node,
 * so a caller can position the node by its cell corner.
 */
#include "effects/ClearTipsEffect.h"

#include "TolvaTools/CGameTools.h"

eng::Ptr<ClearTipsEffect> ClearTipsEffect::createEffect() {
    eng::Ptr<ClearTipsEffect> effect(new ClearTipsEffect);
    const CGameTools* tools = CGameTools::getInstance();
    SkeletonLook look{tools->getResRealUrl(kRealUrlSpine, "tishi/skeleton.json"),
                      tools->getResRealUrl(kRealUrlSpine, "tishi/tishi.atlas"), "action1"};
    look.offset = {48, 35};
    if (!effect->initWithLook(look))
        return nullptr;
    return effect;
}
