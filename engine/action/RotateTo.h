#pragma once

#include "engine/action/Action.h"

namespace eng {

// Turns the target from its angle at the start to a fixed angle (degrees, clockwise), taking the
// plain difference: 350 to 10 turns back through 180, so the end angle is exactly the one asked for.
class RotateTo : public ActionInterval {
public:
    static Ptr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    RotateTo(float duration, float degrees) : ActionInterval(duration), m_end(degrees) {}
    float m_start = 0, m_end;
};

} // namespace eng
