/*
 * Drives the inner action with the inverse of EaseIn's curve; at rate 2, a quarter of the time
 * gives half the progress.
 */
#include "engine/action/EaseOut.h"

#include "engine/action/ActionChildren.h"
#include "engine/action/ActionMath.h"

namespace eng {

Ptr<EaseOut> EaseOut::create(Ptr<FiniteTimeAction> inner, float rate) {
    return Ptr<EaseOut>(new EaseOut(std::move(inner), rate));
}

Ptr<Action> EaseOut::clone() const {
    return create(cloneChild(m_inner), m_rate);
}

float EaseOut::ease(float t) const {
    // The rate must not be zero, as it divides the exponent.
    return tween::powerOut(t, m_rate);
}

} // namespace eng
