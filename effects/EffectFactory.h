#pragma once
// Builds the battle effects by kind and remembers the last one it built.

#include "effects/BattleEffect.h"
#include "effects/EffectType.h"

class EffectFactory {
public:
    static EffectFactory* getInstance();

    // a is the gem colour for kind 3, a and b the cell for kind 4 (-1 otherwise). A kind without an
    // effect builds nothing and answers the last effect; a kind whose files cannot be read answers null.
    eng::Ptr<BattleEffect> getEffectWithType(EffectType kind, int a = -1, int b = -1);
    // Only for the caller that has just built an effect: the last one may already have left.
    void removeEffect();
    BattleEffect* getLastEffect() const { return m_lastEffect; }
    // Called by a dying effect, so that the last-effect pointer never dangles.
    void forget(const BattleEffect* effect);

private:
    EffectFactory() = default;
    eng::Ptr<BattleEffect> build(EffectType kind, int a, int b) const;

    BattleEffect* m_lastEffect = nullptr; // not owned
};
