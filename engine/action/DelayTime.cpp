/*
 * Carries only a duration, leaving the target untouched while it runs.
 */
#include "engine/action/DelayTime.h"

namespace eng {

Ptr<DelayTime> DelayTime::create(float duration) {
    return Ptr<DelayTime>(new DelayTime(duration));
}

Ptr<Action> DelayTime::clone() const {
    return create(m_duration);
}

} // namespace eng
