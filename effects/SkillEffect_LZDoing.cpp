/*
 * Plays the beam once at 1.25 speed, so a 1-second animation takes 0.8 seconds, and removes the
 * node on completion. Both spine paths come from CGameTools.
 */
#include "effects/SkillEffect_LZDoing.h"

#include "TolvaTools/CGameTools.h"

eng::Ptr<SkillEffect_LZDoing> SkillEffect_LZDoing::createEffect() {
    eng::Ptr<SkillEffect_LZDoing> effect(new SkillEffect_LZDoing);
    const CGameTools* tools = CGameTools::getInstance();
    SkeletonLook look{tools->getResRealUrl(kRealUrlSpine, "LZDoing/skeleton.json"),
                      tools->getResRealUrl(kRealUrlSpine, "LZDoing/jinengtexiao_2.atlas"), "action1"};
    look.loop = false;
    look.timeScale = 1.25f;
    look.removeOnComplete = true;
    if (!effect->initWithLook(look))
        return nullptr;
    return effect;
}
