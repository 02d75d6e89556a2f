#pragma once

#include "engine/action/ActionEase.h"

namespace eng {

// Reaches the end fast, then bounces back off it three times, each bounce lower, and settles there.
class EaseBounceOut : public ActionEase {
public:
    static Ptr<EaseBounceOut> create(Ptr<FiniteTimeAction> inner);
    Ptr<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    explicit EaseBounceOut(Ptr<FiniteTimeAction> inner) : ActionEase(std::move(inner)) {}
};

} // namespace eng
