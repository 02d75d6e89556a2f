#pragma once

#include "engine/action/BezierBy.h"

namespace eng {

// Moves the target along a cubic Bezier curve from where it is to fixed control points and end.
class BezierTo : public BezierBy {
public:
    static Ptr<BezierTo> create(float duration, const BezierConfig& config);
    Ptr<Action> clone() const override;

private:
    BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, config, false) {}
};

} // namespace eng
