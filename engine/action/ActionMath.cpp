/*
 * Pure functions that turn progress into eased progress, blended values or points on a curve.
 */
#include "engine/action/ActionMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::tween {

float bounceOut(float t) {
    // Four parabolic arcs, each lower than the one before, meeting at 1.
    constexpr float k = 7.5625f, w = 2.75f;
    if (t < 1 / w)
        return k * t * t;
    if (t < 2 / w) {
        // Since k is w squared, the first arc reaches 1 at t = 1 / w. This arc is centred on 1.5 /
        // w, and half a width of 0.5 / w adds 0.25 to its low point of 0.75, so it meets its
        // neighbours at 1.
        t -= 1.5f / w;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / w) {
        t -= 2.25f / w;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}

float sineInOut(float t) {
    return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1);
}

float powerIn(float t, float rate) {
    return std::pow(t, rate);
}

float powerOut(float t, float rate) {
    return std::pow(t, 1 / rate);
}

float mix(float a, float b, float t) {
    return std::lerp(a, b, t);
}

Vec2 mix(Vec2 a, Vec2 b, float t) {
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t)};
}

uint8_t mix(uint8_t a, uint8_t b, float t) {
    // Rounds to the nearest step, so 0 to 255 at 0.5 gives 128. The clamp keeps a t outside 0 to 1
    // from wrapping the byte.
    return static_cast<uint8_t>(std::clamp(std::lround(std::lerp(float(a), float(b), t)), 0L, 255L));
}

Vec2 cubicBezier(const Vec2 (&p)[4], float t) {
    const float u = 1 - t;
    // The weights sum to 1; at t = 1 they are 0, 0, 0, 1, which gives the end point itself.
    const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return {w0 * p[0].x + w1 * p[1].x + w2 * p[2].x + w3 * p[3].x,
            w0 * p[0].y + w1 * p[1].y + w2 * p[2].y + w3 * p[3].y};
}

float easeKey(float t) {
    return t * t * (3 - 2 * t);
}

} // namespace eng::tween
