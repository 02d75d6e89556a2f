/*
 * A FadeTo with its end fixed at 255, so cloning needs only the duration.
 */
#include "engine/action/FadeIn.h"

namespace eng {

Ptr<FadeIn> FadeIn::create(float duration) {
    return Ptr<FadeIn>(new FadeIn(duration));
}

Ptr<Action> FadeIn::clone() const {
    return create(m_duration);
}

} // namespace eng
