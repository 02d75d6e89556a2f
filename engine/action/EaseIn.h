#pragma once

#include "engine/action/ActionEase.h"

namespace eng {

// Starts slowly and speeds up: progress is t to the power rate.
class EaseIn : public ActionEase {
public:
    static Ptr<EaseIn> create(Ptr<FiniteTimeAction> inner, float rate);
    Ptr<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    EaseIn(Ptr<FiniteTimeAction> inner, float rate) : ActionEase(std::move(inner)), m_rate(rate) {}
    float m_rate;
};

} // namespace eng
