#pragma once

#include "engine/action/FadeTo.h"

namespace eng {

// Fades the target from its opacity at the start to fully transparent.
class FadeOut : public FadeTo {
public:
    static Ptr<FadeOut> create(float duration);
    Ptr<Action> clone() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace eng
