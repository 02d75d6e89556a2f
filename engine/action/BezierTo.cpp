/*
 * Reuses BezierBy with relative off, overriding clone() so that a copy keeps reading its points as
 * absolute.
 */
#include "engine/action/BezierTo.h"

namespace eng {

Ptr<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
    return Ptr<BezierTo>(new BezierTo(duration, config));
}

Ptr<Action> BezierTo::clone() const {
    return create(m_duration, m_config);
}

} // namespace eng
