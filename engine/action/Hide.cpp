/*
 * Hides the target in its update; stopping the action does not make it visible again.
 */
#include "engine/action/Hide.h"

#include "engine/scene/Node.h"

namespace eng {

Ptr<Hide> Hide::create() {
    return Ptr<Hide>(new Hide);
}

void Hide::update(float) {
    m_target->setVisible(false);
}

Ptr<Action> Hide::clone() const {
    return create();
}

} // namespace eng
