#pragma once

#include "engine/action/Action.h"

namespace eng {

// Runs an inner action over the same time with its progress reshaped by a curve. Every curve gives
// exactly 1 at t = 1, so the inner action lands exactly on its end value.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit ActionEase(Ptr<FiniteTimeAction> inner);
    virtual float ease(float t) const = 0;

    Ptr<FiniteTimeAction> m_inner;
};

} // namespace eng
