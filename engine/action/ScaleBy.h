#pragma once

#include "engine/action/ScaleTo.h"

namespace eng {

// Multiplies the target's scale at the start by x and y factors.
class ScaleBy : public ScaleTo {
public:
    static Ptr<ScaleBy> create(float duration, float factor) { return create(duration, factor, factor); }
    static Ptr<ScaleBy> create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    Ptr<Action> clone() const override;

private:
    ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, 1, 1), m_factorX(fx), m_factorY(fy) {}
    float m_factorX, m_factorY;
};

} // namespace eng
