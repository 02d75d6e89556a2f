/*
 * Loops the marker with default speed, scale and offset, its spine paths resolved by CGameTools; a
 * failed init releases the new node and answers null.
 */
#include "effects/SkillEffect_TouHuan.h"

#include "TolvaTools/CGameTools.h"

eng::Ptr<SkillEffect_TouHuan> SkillEffect_TouHuan::createEffect() {
    eng::Ptr<SkillEffect_TouHuan> effect(new SkillEffect_TouHuan);
    const CGameTools* tools = CGameTools::getInstance();
    SkeletonLook look{tools->getResRealUrl(kRealUrlSpine, "SkillTouHuan/skeleton.json"),
                      tools->getResRealUrl(kRealUrlSpine, "SkillTouHuan/jinengtexiao_3.atlas"), "action1"};
    if (!effect->initWithLook(look))
        return nullptr;
    return effect;
}
