#pragma once
// Curves shared by the actions: easing of progress, interpolation that lands exactly on its end value,
// and the cubic Bezier path.

#include "engine/base/Geometry.h"

#include <cstdint>

namespace eng::tween {

// Easing curves: 0 at t = 0 and exactly 1 at t = 1.
float bounceOut(float t);
float sineInOut(float t);
float powerIn(float t, float rate);
float powerOut(float t, float rate);
// The "ease" curve of skeleton and layout keys: smooth in and out.
float easeKey(float t);

// At t == 1 these return b itself, so "To" actions end on their target value bit for bit.
Vec2 mix(Vec2 a, Vec2 b, float t);
float mix(float a, float b, float t);
uint8_t mix(uint8_t a, uint8_t b, float t);

// p[0] is the start, p[1] and p[2] the control points, p[3] the end.
Vec2 cubicBezier(const Vec2 (&p)[4], float t);

} // namespace eng::tween
