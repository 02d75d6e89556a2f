#pragma once

#include "engine/action/RotateTo.h"

namespace eng {

// Turns the target by an angle (degrees, clockwise) from its angle at the start.
class RotateBy : public RotateTo {
public:
    static Ptr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    Ptr<Action> clone() const override;

private:
    RotateBy(float duration, float degrees) : RotateTo(duration, 0), m_delta(degrees) {}
    float m_delta;
};

} // namespace eng
