/*
 * Detaches the target from its parent as an instant action.
 */
#include "engine/action/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace eng {

Ptr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    return Ptr<RemoveSelf>(new RemoveSelf(cleanup));
}

void RemoveSelf::update(float) {
    // With cleanup this stops the action itself, so m_target must not be used afterwards.
    m_target->removeFromParent(m_cleanup);
}

Ptr<Action> RemoveSelf::clone() const {
    return create(m_cleanup);
}

} // namespace eng
