/*
 * Drives the inner action along a cosine-based curve that is symmetric about the middle: a quarter
 * of the time gives about 0.146 and half gives 0.5.
 */
#include "engine/action/EaseSineInOut.h"

#include "engine/action/ActionChildren.h"
#include "engine/action/ActionMath.h"

namespace eng {

Ptr<EaseSineInOut> EaseSineInOut::create(Ptr<FiniteTimeAction> inner) {
    return Ptr<EaseSineInOut>(new EaseSineInOut(std::move(inner)));
}

Ptr<Action> EaseSineInOut::clone() const {
    return create(cloneChild(m_inner));
}

float EaseSineInOut::ease(float t) const {
    return tween::sineInOut(t);
}

} // namespace eng
