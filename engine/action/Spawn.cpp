/*
 * Runs child actions together by converting its own progress into seconds and giving each child
 * the fraction of its own length. m_running marks the children still to be stopped, so one that
 * ends early is skipped from then on.
 */
#include "engine/action/Spawn.h"

#include "engine/action/ActionChildren.h"
#include "engine/director/Scheduler.h"

#include <algorithm>

namespace eng {

namespace {
float longest(const std::vector<Ptr<FiniteTimeAction>>& actions) {
    float d = 0;
    for (const auto& a : actions)
        d = std::max(d, a->getDuration());
    return d;
}
} // namespace

Ptr<Spawn> Spawn::create(std::vector<Ptr<FiniteTimeAction>> actions) {
    return Ptr<Spawn>(new Spawn(checkedChildren(std::move(actions))));
}

// m_running takes its size from m_actions, not from the moved-from parameter, so m_actions must
// stay declared before it.
Spawn::Spawn(std::vector<Ptr<FiniteTimeAction>> actions)
    : ActionInterval(longest(actions)), m_actions(std::move(actions)), m_running(m_actions.size(), false) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        m_actions[i]->startWithTarget(target);
        m_running[i] = true;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i)
        if (m_running[i]) {
            // Cleared before the child's stop, so a nested stop of this action cannot stop the
            // same child twice.
            m_running[i] = false;
            m_actions[i]->stop();
        }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double now = static_cast<double>(t) * m_duration;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_running[i])
            continue;
        FiniteTimeAction& child = *m_actions[i];
        const double length = child.getDuration();
        // With children of 1 s and 4 s, t = 0.5 gives now = 2: the first gets 1 and is stopped,
        // the second gets 0.5. A zero-length child ends here too, which keeps 0 out of the
        // division.
        const bool ends = t >= 1 || now >= length - Scheduler::kTimeEpsilon;
        child.update(ends ? 1.0f : static_cast<float>(std::clamp(now / length, 0.0, 1.0)));
        if (ends) {
            m_running[i] = false;
            child.stop();
        }
    }
}

Ptr<Action> Spawn::clone() const {
    return create(cloneChildren(m_actions));
}

} // namespace eng
