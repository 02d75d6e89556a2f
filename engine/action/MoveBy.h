#pragma once

#include "engine/action/MoveTo.h"

namespace eng {

// Moves the target by an offset from where it is at the start.
class MoveBy : public MoveTo {
public:
    static Ptr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    Ptr<Action> clone() const override;

private:
    MoveBy(float duration, Vec2 delta) : MoveTo(duration, {}), m_delta(delta) {}
    Vec2 m_delta;
};

} // namespace eng
