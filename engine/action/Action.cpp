/*
 * Turns frame steps into update(t) calls; starting an action again resets its progress, so one
 * object can be rerun.
 */
#include "engine/action/Action.h"

#include "engine/director/Scheduler.h"

#include <algorithm>

namespace eng {

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    // Uses the same tolerance as isDone, so the step that finishes also sends exactly 1; a zero
    // duration skips the division.
    if (m_duration <= 0 || m_elapsed >= m_duration - Scheduler::kTimeEpsilon)
        update(1.0f);
    else
        update(std::clamp(static_cast<float>(m_elapsed / m_duration), 0.0f, 1.0f));
}

bool ActionInterval::isDone() const {
    // A zero-length interval counts as done even before its first step.
    return m_elapsed >= m_duration - Scheduler::kTimeEpsilon;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    update(1.0f);
    m_done = true;
}

} // namespace eng
