/*
 * Fixes the four curve points when the action starts, then places the target on the curve at each
 * update.
 */
#include "engine/action/BezierBy.h"

#include "engine/action/ActionMath.h"
#include "engine/scene/Node.h"

namespace eng {

Ptr<BezierBy> BezierBy::create(float duration, const BezierConfig& config) {
    return Ptr<BezierBy>(new BezierBy(duration, config, true));
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // With a start of (10, 0), an end of (5, 0) means (15, 0) when relative and (5, 0) otherwise.
    const Vec2 start = target->getPosition(), base = m_relative ? start : Vec2{};
    m_points[0] = m_previous = start;
    m_points[1] = base + m_config.controlPoint1;
    m_points[2] = base + m_config.controlPoint2;
    m_points[3] = base + m_config.endPosition;
}

void BezierBy::update(float t) {
    // Whatever others moved the target by since the last update shifts all four points, which
    // keeps the curve's shape.
    const Vec2 drift = m_target->getPosition() - m_previous;
    for (Vec2& p : m_points)
        p = p + drift;
    m_previous = tween::cubicBezier(m_points, t);
    m_target->setPosition(m_previous);
}

Ptr<Action> BezierBy::clone() const {
    return create(m_duration, m_config);
}

} // namespace eng
