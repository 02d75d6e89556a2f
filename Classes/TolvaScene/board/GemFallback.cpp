/*
 * Draws a gem as two flat layers around the node's origin, needing no image. The kind picks a pair
 * of tones and a ring of outline points; the ring becomes a fan that is filled once at full size
 * in the dark tone and once slightly smaller in the middle tone, so the dark one remains as a rim.
 */
#include "TolvaScene/board/GemFallback.h"

#include "TolvaScene/board/BoardTypes.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Half the drawn size of a gem, in points.
constexpr float kRadius = 30;
constexpr float kRimWidth = 3;

struct Look {
    eng::Color4B rim;
    eng::Color4B body;
};

// The stones' dark and middle tones: ruby, amber, topaz, emerald, sapphire, amethyst, pearl.
constexpr Look kColours[] = {
    {{60, 0, 12, 255}, {205, 12, 40, 255}},      {{110, 36, 0, 255}, {250, 128, 12, 255}},
    {{150, 84, 0, 255}, {252, 206, 20, 255}},    {{0, 52, 20, 255}, {24, 180, 70, 255}},
    {{0, 18, 90, 255}, {26, 104, 246, 255}},     {{50, 0, 90, 255}, {160, 52, 232, 255}},
    {{170, 96, 150, 255}, {240, 196, 224, 255}},
};
constexpr Look kColourless = {{70, 40, 110, 255}, {245, 240, 255, 255}};
constexpr Look kIce = {{30, 80, 140, 255}, {190, 226, 250, 255}};

using Outline = std::vector<eng::Vec2>;

// Points around the centre at radius r(t), t from 0 to 2 pi, y up.
template <class Radius> Outline around(int points, Radius r, float turn = 0) {
    Outline out;
    for (int i = 0; i < points; ++i) {
        // The last point stops one step short of the full turn, so the ring holds no repeated
        // point; fan() closes it.
        const float t = 2 * std::numbers::pi_v<float> * i / points + turn;
        const float rad = r(t, i);
        out.push_back({rad * std::cos(t), rad * std::sin(t)});
    }
    return out;
}

Outline heart() {
    Outline out;
    for (int i = 0; i < 48; ++i) {
        const float t = 2 * std::numbers::pi_v<float> * i / 48;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The raw curve runs from about -17 to 12 in height, so adding 2.5 centres it. The lowest
        // point, -17, becomes -14.5 * 30 / 17, about -25.6.
        out.push_back({x * kRadius / 17, (y + 2.5f) * kRadius / 17});
    }
    return out;
}

Outline teardrop() {
    Outline out;
    for (int i = 0; i < 48; ++i) {
        const float t = 2 * std::numbers::pi_v<float> * i / 48;
        // The width is zero at t = 0, which makes the pointed tip at the top. abs keeps the base
        // from being negative, since a fractional power of a negative number is NaN.
        out.push_back({0.85f * kRadius * std::sin(t) * std::pow(std::abs(std::sin(t / 2)), 1.25f),
                       kRadius * std::cos(t)});
    }
    return out;
}

Outline outlineOf(int kind) {
    const float half = std::numbers::pi_v<float> / 2;
    switch (kind) {
    case kBallColour0:
        return heart();
    case kBallColour1:
        return around(6, [](float, int) { return kRadius; });
    case kBallColour2:
        // Even points lie at 31.5 and odd ones at 13.5, giving five spikes; the quarter turn puts
        // the first spike at the top.
        return around(
            10, [](float, int i) { return i % 2 ? kRadius * 0.45f : kRadius * 1.05f; }, half);
    case kBallColour3:
        return around(
            8, [](float, int) { return kRadius; }, std::numbers::pi_v<float> / 8);
    case kBallColour4:
        return teardrop();
    case kBallColour5:
        // The turn of minus a quarter puts the first corner at the bottom, so the triangle points
        // down.
        return around(
            3, [](float, int) { return kRadius * 1.1f; }, -half);
    case kBallIce:
        // An eighth of a turn lays the square's sides along the axes.
        return around(
            4, [](float, int) { return kRadius * 1.3f; }, std::numbers::pi_v<float> / 4);
    default:
        return around(40, [](float, int) { return kRadius; });
    }
}

// A fan from the centre, so the star and the heart fill too.
std::vector<eng::Vec2> fan(const Outline& outline, float scale) {
    std::vector<eng::Vec2> points{{0, 0}};
    for (const eng::Vec2& p : outline)
        points.push_back({p.x * scale, p.y * scale});
    // Repeating the first outline point fills the last wedge. The outline must not be empty, or
    // there is no points[1].
    points.push_back(points[1]);
    return points;
}

} // namespace

eng::Ptr<eng::DrawNode> makeGemFallback(int kind) {
    // The kind itself is the index, so the colour kinds must stay numbered 0 to 6 in the order of
    // kColours.
    const Look look = kind >= kBallColour0 && kind <= kBallColour6 ? kColours[kind]
                      : kind == kBallIce                           ? kIce
                                                                   : kColourless;
    const Outline outline = outlineOf(kind);
    eng::Ptr<eng::DrawNode> node = eng::DrawNode::create();
    node->drawSolidPolygon(fan(outline, 1), look.rim);
    // The scale is 1 - 3 / 30 = 0.9, so the rim is 3 points wide at radius 30 and narrower where
    // the outline comes nearer the centre.
    node->drawSolidPolygon(fan(outline, 1 - kRimWidth / kRadius), look.body);
    return node;
}
