/*
 * Maps overall progress to a time, then walks the rounds that time covers. Each finished round is
 * driven to 1, stopped and restarted, even when one update spans several. The inner action is
 * started and stopped here, with m_innerRunning keeping the two paired.
 */
#include "engine/action/Repeat.h"

#include "engine/action/ActionChildren.h"
#include "engine/director/Scheduler.h"

#include <algorithm>

namespace eng {

Ptr<Repeat> Repeat::create(Ptr<FiniteTimeAction> action, unsigned times) {
    // The child is checked first because the constructor reads its duration unguarded.
    return Ptr<Repeat>(new Repeat(checkedChild(std::move(action)), times));
}

Repeat::Repeat(Ptr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(static_cast<float>(static_cast<double>(action->getDuration()) * times)),
      m_inner(std::move(action)), m_times(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_done = 0;
    m_innerRunning = m_times > 0;
    // With zero times the inner action is neither started nor updated.
    if (m_innerRunning)
        m_inner->startWithTarget(target);
}

void Repeat::stop() {
    if (m_innerRunning)
        m_inner->stop();
    m_innerRunning = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const double now = static_cast<double>(t) * m_duration, length = m_inner->getDuration();
    while (m_done < m_times) {
        const double start = m_done * length;
        // At t = 1 every remaining round ends despite rounding. A round of zero length also ends
        // at once, so the division below is not reached with a zero length.
        const bool ends = t >= 1 || now >= start + length - Scheduler::kTimeEpsilon;
        // With three rounds of 2 seconds and t = 0.75, now is 4.5: two rounds close and the third
        // gets 0.25.
        m_inner->update(ends ? 1.0f : static_cast<float>(std::clamp((now - start) / length, 0.0, 1.0)));
        if (!m_target || !ends)
            return; // stopped from inside the round, or the round goes on next step
        m_inner->stop();
        m_innerRunning = ++m_done < m_times;
        if (m_innerRunning)
            m_inner->startWithTarget(m_target);
    }
}

Ptr<Action> Repeat::clone() const {
    return create(cloneChild(m_inner), m_times);
}

} // namespace eng
