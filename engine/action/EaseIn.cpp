/*
 * Drives the inner action with a power curve; at rate 2, half the time gives a quarter of the
 * progress.
 */
#include "engine/action/EaseIn.h"

#include "engine/action/ActionChildren.h"
#include "engine/action/ActionMath.h"

namespace eng {

Ptr<EaseIn> EaseIn::create(Ptr<FiniteTimeAction> inner, float rate) {
    return Ptr<EaseIn>(new EaseIn(std::move(inner), rate));
}

Ptr<Action> EaseIn::clone() const {
    // The rate is passed on so that the copy follows the same curve.
    return create(cloneChild(m_inner), m_rate);
}

float EaseIn::ease(float t) const {
    return tween::powerIn(t, m_rate);
}

} // namespace eng
