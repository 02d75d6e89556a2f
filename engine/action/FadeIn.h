#pragma once

#include "engine/action/FadeTo.h"

namespace eng {

// Fades the target from its opacity at the start to fully opaque.
class FadeIn : public FadeTo {
public:
    static Ptr<FadeIn> create(float duration);
    Ptr<Action> clone() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

} // namespace eng
