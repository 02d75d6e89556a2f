/*
 * Plays child actions in turn by converting its own progress into seconds and handing the current
 * child the matching fraction of that child's length. Start times are summed once at construction;
 * update resumes from m_current and starts a later child only when its turn comes.
 */
#include "engine/action/Sequence.h"

#include "engine/action/ActionChildren.h"
#include "engine/director/Scheduler.h"

#include <algorithm>

namespace eng {

namespace {
float totalDuration(const std::vector<Ptr<FiniteTimeAction>>& actions) {
    double sum = 0;
    for (const auto& a : actions)
        sum += a->getDuration();
    return static_cast<float>(sum);
}
} // namespace

Ptr<Sequence> Sequence::create(std::vector<Ptr<FiniteTimeAction>> actions) {
    return Ptr<Sequence>(new Sequence(checkedChildren(std::move(actions))));
}

Sequence::Sequence(std::vector<Ptr<FiniteTimeAction>> actions)
    : ActionInterval(totalDuration(actions)), m_actions(std::move(actions)) {
    double start = 0;
    for (const auto& a : m_actions) {
        m_starts.push_back(start);
        start += a->getDuration();
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = !m_actions.empty();
    if (m_currentStarted)
        m_actions.front()->startWithTarget(target);
}

void Sequence::stop() {
    // While m_currentStarted is true, m_current is a valid index, because update clears the flag
    // before moving on.
    if (m_currentStarted)
        m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double now = static_cast<double>(t) * m_duration;
    while (m_current < m_actions.size()) {
        FiniteTimeAction& child = *m_actions[m_current];
        if (!m_currentStarted) {
            child.startWithTarget(m_target);
            m_currentStarted = true;
        }
        const double start = m_starts[m_current], length = child.getDuration();
        // With children of 1 s and 2 s, t = 0.5 gives now = 1.5: the first ends and the second
        // gets (1.5 - 1) / 2 = 0.25. At t >= 1 all remaining children end, whatever rounding left
        // in now.
        const bool ends = t >= 1 || now >= start + length - Scheduler::kTimeEpsilon;
        // A zero-length child has already ended when reached, so length is not 0 in the division.
        child.update(ends ? 1.0f : static_cast<float>(std::clamp((now - start) / length, 0.0, 1.0)));
        if (!m_target || !ends)
            return; // stopped from inside the child, or the child goes on next step
        child.stop();
        m_currentStarted = false;
        ++m_current;
    }
}

Ptr<Action> Sequence::clone() const {
    return create(cloneChildren(m_actions));
}

} // namespace eng
