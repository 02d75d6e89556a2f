/*
 * Maps an effect kind to its class and keeps a plain pointer to the last result. getEffectWithType
 * filters the kind, build constructs the effect, and a dying effect reports back through forget,
 * which is what keeps the unowned pointer valid. The caller holds the returned reference.
 */
#include "effects/EffectFactory.h"

#include "effects/BombEffect.h"
#include "effects/ClearFiveDynamic.h"
#include "effects/ClearFiveStatic.h"
#include "effects/ClearTipsEffect.h"
#include "effects/EnergyCollectEffect.h"
#include "effects/RemoveEffect.h"
#include "effects/SkillEffect_LZDoing.h"
#include "effects/SkillEffect_LianZhan.h"
#include "effects/SkillEffect_TouHuan.h"
#include "effects/StaticEffectFiinO.h"
#include "effects/StaticEffectFinO.h"
#include "effects/TenClearEffect.h"
#include "engine/base/Log.h"

EffectFactory* EffectFactory::getInstance() {
    // Never destroyed: effects still alive at exit tell it they are going.
    static EffectFactory* instance = new EffectFactory;
    return instance;
}

eng::Ptr<BattleEffect> EffectFactory::getEffectWithType(EffectType kind, int a, int b) {
    const bool known = (kind >= kEffectRemove && kind <= kEffectTouHuan) || kind == kEffectClearTips ||
                       kind == kEffectEnergyCollect;
    // Kinds 10 and 11 end here; the answer is null when nothing has been built yet or the last
    // effect has died.
    if (!known)
        return eng::Ptr<BattleEffect>(m_lastEffect);
    eng::Ptr<BattleEffect> effect = build(kind, a, b);
    if (!effect)
        eng::log("EffectFactory: effect kind %d could not be built", static_cast<int>(kind));
    // A failed build stores null too, so a following removeEffect cannot hit an older effect.
    m_lastEffect = effect.get();
    return effect;
}

eng::Ptr<BattleEffect> EffectFactory::build(EffectType kind, int a, int b) const {
    switch (kind) {
    case kEffectRemove:
        return RemoveEffect::createEffect();
    case kEffectBombLook:
        return StaticEffectFinO::createEffect();
    case kEffectBomb:
        return BombEffect::createEffect();
    case kEffectCrossLook:
        return StaticEffectFiinO::createEffect(a);
    case kEffectTenClear:
        return TenClearEffect::createEffect(a, b);
    case kEffectClearFiveStatic:
        return ClearFiveStatic::createEffect();
    case kEffectClearFiveDynamic:
        return ClearFiveDynamic::createEffect();
    case kEffectLineLook:
        return SkillEffect_LianZhan::createEffect();
    case kEffectLineClear:
        return SkillEffect_LZDoing::createEffect();
    case kEffectTouHuan:
        return SkillEffect_TouHuan::createEffect();
    case kEffectClearTips:
        return ClearTipsEffect::createEffect();
    case kEffectEnergyCollect:
        return EnergyCollectEffect::createEffect();
    }
    // Reached only by values without a case, which getEffectWithType has already turned away.
    return nullptr;
}

void EffectFactory::removeEffect() {
    if (m_lastEffect)
        m_lastEffect->removeEffect();
}

// The comparison matters: an older effect that dies after a newer one was built must not clear the
// newer one's pointer.
void EffectFactory::forget(const BattleEffect* effect) {
    if (m_lastEffect == effect)
        m_lastEffect = nullptr;
}
