/*
 * Plays "action1" once, then crossfades over 0.2 seconds into a looping "action2".
 * removeOnComplete stays false, so the end of either animation leaves the node in place.
 */
#include "effects/SkillEffect_LianZhan.h"

#include "TolvaTools/CGameTools.h"

eng::Ptr<SkillEffect_LianZhan> SkillEffect_LianZhan::createEffect() {
    eng::Ptr<SkillEffect_LianZhan> effect(new SkillEffect_LianZhan);
    const CGameTools* tools = CGameTools::getInstance();
    SkeletonLook look{tools->getResRealUrl(kRealUrlSpine, "SkillLianzhan/skeleton.json"),
                      tools->getResRealUrl(kRealUrlSpine, "SkillLianzhan/jinengtexiao_1.atlas"), "action1"};
    look.loop = false;
    look.scale = 1.2f;
    look.next = "action2";
    look.mix = 0.2f;
    if (!effect->initWithLook(look))
        return nullptr;
    return effect;
}
