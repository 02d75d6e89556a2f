/*
 * A FadeTo with its end fixed at 0, so cloning needs only the duration.
 */
#include "engine/action/FadeOut.h"

namespace eng {

Ptr<FadeOut> FadeOut::create(float duration) {
    return Ptr<FadeOut>(new FadeOut(duration));
}

Ptr<Action> FadeOut::clone() const {
    return create(m_duration);
}

} // namespace eng
