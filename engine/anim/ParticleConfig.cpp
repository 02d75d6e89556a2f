/*
 * Turns a parsed property list into a ParticleConfig or a single error message. KeyReader wraps
 * the dict and remembers whether anything has failed, so fromPlist can read key after key and ask
 * ok() once at the end. A missing number is no error and takes its fallback, while one that is
 * present but unusable fails the whole config.
 */
#include "engine/anim/ParticleConfig.h"

#include <cfloat>
#include <cmath>

namespace eng {

namespace {

class KeyReader {
public:
    // Keeps a reference to the dict and the bare error pointer, so both must outlive the reader,
    // and the pointer must not be null.
    KeyReader(const PlistValue& dict, const std::string& file, std::string* error)
        : m_dict(dict), m_file(file), m_error(error) {}

    float number(const std::string& key, float fallback = 0) {
        const PlistValue& v = m_dict[key];
        if (v.type() == PlistValue::Type::Null)
            return fallback;
        // The NAN default makes a value that cannot be read as a number fail the isfinite test;
        // the FLT_MAX test keeps the cast to float in range.
        const double d = v.asNumber(NAN);
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
            fail("\"" + key + "\" is not a finite number");
            return fallback;
        }
        return static_cast<float>(d);
    }
    ParticleConfig::Range range(const std::string& key, const std::string& varianceKey) {
        return {number(key), number(varianceKey)};
    }
    ParticleConfig::ColorRange colors(const std::string& prefix) {
        // The prefix "startColor" reads "startColorRed" and "startColorVarianceRed".
        return {range(prefix + "Red", prefix + "VarianceRed"),
                range(prefix + "Green", prefix + "VarianceGreen"),
                range(prefix + "Blue", prefix + "VarianceBlue"),
                range(prefix + "Alpha", prefix + "VarianceAlpha")};
    }
    void fail(const std::string& why) {
        // Only the first failure is written; later ones leave its message alone.
        if (m_ok)
            *m_error = "particles \"" + m_file + "\": " + why;
        m_ok = false;
    }
    bool ok() const { return m_ok; }

private:
    const PlistValue& m_dict;
    std::string m_file;
    std::string* m_error;
    bool m_ok = true;
};

} // namespace

std::optional<ParticleConfig>
ParticleConfig::fromPlist(const PlistValue& dict, const std::string& nameForErrors, std::string* error) {
    std::string ignored;
    KeyReader in(dict, nameForErrors, error ? error : &ignored);
    if (!dict.isDict()) {
        in.fail("the property list is not a dict");
        return std::nullopt;
    }
    ParticleConfig c;
    // A missing key reads as 0, which is accepted and gives a system that emits nothing. A
    // fraction is cut off: 50.7 becomes 50.
    const float maxParticles = in.number("maxParticles");
    if (!(maxParticles >= 0 && maxParticles <= kMaxParticles))
        in.fail("\"maxParticles\" must be 0.." + std::to_string(kMaxParticles));
    else
        c.maxParticles = static_cast<int>(maxParticles);
    // A missing key gives 0 here, not the member's default of -1, so emission ends with the first
    // step instead of running for ever.
    c.duration = in.number("duration");
    if (in.number("emitterType") != 0)
        in.fail("only \"emitterType\" 0 (gravity) is read");
    c.lifespan = in.range("particleLifespan", "particleLifespanVariance");
    c.angle = in.range("angle", "angleVariance");
    c.speed = in.range("speed", "speedVariance");
    c.positionVariance = {in.number("sourcePositionVariancex"), in.number("sourcePositionVariancey")};
    c.gravity = {in.number("gravityx"), in.number("gravityy")};
    c.radialAcceleration = in.range("radialAcceleration", "radialAccelerationVariance");
    c.tangentialAcceleration = in.range("tangentialAcceleration", "tangentialAccelerationVariance");
    c.startSize = in.range("startParticleSize", "startParticleSizeVariance");
    c.finishSize = in.range("finishParticleSize", "finishParticleSizeVariance");
    c.startColor = in.colors("startColor");
    c.finishColor = in.colors("finishColor");
    c.startRotation = in.range("rotationStart", "rotationStartVariance");
    c.finishRotation = in.range("rotationEnd", "rotationEndVariance");
    // Destination 1 (GL_ONE) adds light; every other pair draws with plain alpha.
    c.blend = in.number("blendFuncDestination", 771) == 1 ? BlendMode::Additive : BlendMode::Normal;
    c.textureFileName = dict["textureFileName"].asString();
    if (c.textureFileName.empty())
        in.fail("no \"textureFileName\"");
    // By now c may hold fallbacks in place of bad values, so it is handed out only when nothing
    // failed.
    if (!in.ok())
        return std::nullopt;
    return c;
}

} // namespace eng
