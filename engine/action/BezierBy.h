#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

struct BezierConfig {
    Vec2 controlPoint1, controlPoint2, endPosition;
};

// Moves the target along a cubic Bezier curve whose control points and end are offsets from where
// the target is at the start. Like the straight moves, moves made meanwhile by others carry the curve.
class BezierBy : public ActionInterval {
public:
    static Ptr<BezierBy> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    BezierBy(float duration, const BezierConfig& config, bool relative)
        : ActionInterval(duration), m_config(config), m_relative(relative) {}
    BezierConfig m_config;

private:
    bool m_relative;
    Vec2 m_points[4]; // absolute: start, two control points, end
    Vec2 m_previous;  // where this action last put the target
};

} // namespace eng
