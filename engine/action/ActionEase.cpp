/*
 * Forwards start, stop and progress to the inner action, passing each progress value through the
 * subclass's ease() first.
 */
#include "engine/action/ActionEase.h"

#include "engine/action/ActionChildren.h"

namespace eng {

// The base is initialised before m_inner, so the duration is read before inner is moved away.
ActionEase::ActionEase(Ptr<FiniteTimeAction> inner)
    : ActionInterval(inner ? inner->getDuration() : 0), m_inner(checkedChild(std::move(inner))) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    // A target is set only while running, so a repeated stop does not reach the inner action
    // again.
    if (m_target)
        m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    m_inner->update(ease(t));
}

} // namespace eng
