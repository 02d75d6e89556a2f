/*
 * Accumulates time in step() and closes each round the time has passed, carrying the remainder
 * over. Restarting the inner action makes it read the target's state again, so a repeated MoveBy
 * keeps advancing. A stop from inside a round is noticed by the cleared target.
 */
#include "engine/action/RepeatForever.h"

#include "engine/action/ActionChildren.h"
#include "engine/director/Scheduler.h"

#include <algorithm>

namespace eng {

Ptr<RepeatForever> RepeatForever::create(Ptr<FiniteTimeAction> action) {
    return Ptr<RepeatForever>(new RepeatForever(checkedChild(std::move(action))));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_time = 0;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_target)
        m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    m_time += dt;
    const double length = m_inner->getDuration();
    // With a length of 1, a time of 0.9 and a step of 0.3, the round closes at 1.2 and the next
    // one gets 0.2.
    while (m_time >= length - Scheduler::kTimeEpsilon) {
        m_inner->update(1.0f);
        if (!m_target)
            return; // stopped from inside the round
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        if (length <= Scheduler::kTimeEpsilon) {
            // A round of no length runs once a step rather than without end.
            m_time = 0;
            return;
        }
        m_time -= length;
    }
    // The clamp absorbs the slightly negative time left when a round closes within the epsilon.
    m_inner->update(static_cast<float>(std::clamp(m_time / length, 0.0, 1.0)));
}

Ptr<Action> RepeatForever::clone() const {
    return create(cloneChild(m_inner));
}

} // namespace eng
