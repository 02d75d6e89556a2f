#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

// Moves the target in a straight line from where it is at the start to a fixed point. Moves made
// meanwhile by others (a second move on the other axis, a shake) carry the whole path along rather than
// being undone.
class MoveTo : public ActionInterval {
public:
    static Ptr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), m_position(position) {}
    Vec2 m_position;
    Vec2 m_start, m_end, m_previous; // this run's path, and where this action last put the target
};

} // namespace eng
