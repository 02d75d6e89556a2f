/*
 * Clears the factory's last-effect pointer when the remembered effect dies.
 */
#include "effects/BattleEffect.h"

#include "effects/EffectFactory.h"

BattleEffect::~BattleEffect() {
    EffectFactory::getInstance()->forget(this);
}
