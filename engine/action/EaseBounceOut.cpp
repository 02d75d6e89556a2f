/*
 * Feeds the inner action progress from the bounce curve, which falls back to 0.75 in its first
 * rebound.
 */
#include "engine/action/EaseBounceOut.h"

#include "engine/action/ActionChildren.h"
#include "engine/action/ActionMath.h"

namespace eng {

Ptr<EaseBounceOut> EaseBounceOut::create(Ptr<FiniteTimeAction> inner) {
    return Ptr<EaseBounceOut>(new EaseBounceOut(std::move(inner)));
}

Ptr<Action> EaseBounceOut::clone() const {
    // The inner action holds per-run state, so the copy needs its own.
    return create(cloneChild(m_inner));
}

float EaseBounceOut::ease(float t) const {
    return tween::bounceOut(t);
}

} // namespace eng
