/*
 * Sets the target visible on each update, whatever progress value is passed in.
 */
#include "engine/action/Show.h"

#include "engine/scene/Node.h"

namespace eng {

Ptr<Show> Show::create() {
    return Ptr<Show>(new Show);
}

void Show::update(float) {
    m_target->setVisible(true);
}

Ptr<Action> Show::clone() const {
    return create();
}

} // namespace eng
