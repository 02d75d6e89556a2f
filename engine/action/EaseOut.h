#pragma once

#include "engine/action/ActionEase.h"

namespace eng {

// Starts fast and slows down: progress is t to the power 1 / rate.
class EaseOut : public ActionEase {
public:
    static Ptr<EaseOut> create(Ptr<FiniteTimeAction> inner, float rate);
    Ptr<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    EaseOut(Ptr<FiniteTimeAction> inner, float rate) : ActionEase(std::move(inner)), m_rate(rate) {}
    float m_rate;
};

} // namespace eng
