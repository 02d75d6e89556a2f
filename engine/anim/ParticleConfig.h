#pragma once
// An emitter's description as read from a particle property list (gravity mode).

#include "engine/base/Geometry.h"
#include "engine/base/Plist.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <string>

namespace eng {

struct ParticleConfig {
    static constexpr int kMaxParticles = 10000;

    // A value and the most a particle's draw may stray from it either way.
    struct Range {
        float value = 0, variance = 0;
    };
    struct ColorRange {
        Range r, g, b, a; // 0..1
    };

    // Null with the reason in *error when a number is malformed or out of range, or the mode is not gravity.
    static std::optional<ParticleConfig> fromPlist(const PlistValue& dict, const std::string& nameForErrors,
                                                   std::string* error);

    int maxParticles = 0;
    float duration = -1; // seconds of emission; negative emits for ever
    Range lifespan, angle, speed;
    Vec2 positionVariance;
    Vec2 gravity;
    Range radialAcceleration, tangentialAcceleration;
    Range startSize, finishSize; // finishSize.value -1 keeps the start size
    ColorRange startColor, finishColor;
    Range startRotation, finishRotation;
    BlendMode blend = BlendMode::Normal;
    std::string textureFileName;

    float emissionRate() const { return lifespan.value > 0 ? maxParticles / lifespan.value : 0; }
};

} // namespace eng
