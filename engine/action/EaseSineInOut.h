#pragma once

#include "engine/action/ActionEase.h"

namespace eng {

// Starts and ends slowly along a half sine wave.
class EaseSineInOut : public ActionEase {
public:
    static Ptr<EaseSineInOut> create(Ptr<FiniteTimeAction> inner);
    Ptr<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    explicit EaseSineInOut(Ptr<FiniteTimeAction> inner) : ActionEase(std::move(inner)) {}
};

} // namespace eng
