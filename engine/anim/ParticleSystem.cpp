/*
 * Simulates and draws the particles described by a shared ParticleConfig. Each update ages and
 * moves the living ones, then emits new ones at the configured rate; once emission has ended and
 * the last particle is gone, it calls finish. emit makes a particle's random choices once, and
 * draw blends between its start and end values by age. A particle keeps the emitter transform it
 * was born with, so moving the node does not drag living particles along.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/anim/ParticleConfigCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
// Slack for rounding in the running sums: ten steps of 0.1 may add up to just under 1 and must
// still emit a particle.
constexpr double kEpsilon = 1e-4;

// Systems made one after another get different seeds, yet the same order of creation gives the
// same seeds in every run.
uint32_t nextDefaultSeed() {
    static uint32_t made = 0;
    return ParticleSystem::kDefaultSeed + made++;
}

// Rounds to the nearest step, so 0.5 gives 127.5 + 0.5 = 128; the clamp keeps the cast in range.
uint8_t channel(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}
} // namespace

ParticleSystem::ParticleSystem(std::shared_ptr<const ParticleConfig> config, Ptr<Texture> texture)
    : m_config(std::move(config)), m_texture(std::move(texture)), m_random(nextDefaultSeed()) {
    setAnchorPoint({0, 0});
}

Ptr<ParticleSystem> ParticleSystem::create(const ParticleConfig& config, Ptr<Texture> texture) {
    return Ptr<ParticleSystem>(
        new ParticleSystem(std::make_shared<const ParticleConfig>(config), std::move(texture)));
}

Ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    std::string error;
    std::shared_ptr<const ParticleConfig> config = ParticleConfigCache::instance().get(plistFile, &error);
    if (!config) {
        ENG_FAIL(error);
        return nullptr;
    }
    Ptr<Texture> texture =
        TextureCache::instance().addImage(FileUtils::directoryOf(plistFile) + config->textureFileName);
    if (!texture) {
        ENG_FAIL("particles \"" + plistFile + "\": no texture \"" + config->textureFileName + "\"");
        return nullptr;
    }
    return Ptr<ParticleSystem>(new ParticleSystem(std::move(config), std::move(texture)));
}

// Ends emission only: living particles run out their time, and update then reports the end.
void ParticleSystem::stopSystem() {
    m_active = false;
}

void ParticleSystem::resetSystem() {
    m_particles.clear();
    m_elapsed = 0;
    m_emitCounter = 0;
    m_active = true;
    m_finishReported = false;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// The 24 bits left of a 32-bit draw fit a float exactly and give a unit from 0 to just under 1.
// Value 10 with variance 2 and unit 0.75 gives 11. A draw is used up even when the variance is 0,
// so changing the order or number of calls in emit changes what a seed produces.
float ParticleSystem::vary(const ParticleConfig::Range& r) {
    // Our own mapping of the generator's bits, so the numbers do not depend on the standard library.
    const float unit = static_cast<float>(m_random() >> 8) / static_cast<float>(1u << 24);
    return r.value + r.variance * (unit * 2 - 1);
}

void ParticleSystem::emit() {
    const ParticleConfig& c = *m_config;
    Particle p;
    p.emitter = getNodeToParentTransform();
    // Braces evaluate from left to right, so x is drawn before y; function arguments would not
    // promise that order.
    p.position = {vary({0, c.positionVariance.x}), vary({0, c.positionVariance.y})};
    const float angle = vary(c.angle) * std::numbers::pi_v<float> / 180;
    const float speed = vary(c.speed);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAcceleration = vary(c.radialAcceleration);
    p.tangentialAcceleration = vary(c.tangentialAcceleration);
    p.life = p.left = std::max(0.0f, vary(c.lifespan));
    const ParticleConfig::Range* ranges[2][4] = {
        {&c.startColor.r, &c.startColor.g, &c.startColor.b, &c.startColor.a},
        {&c.finishColor.r, &c.finishColor.g, &c.finishColor.b, &c.finishColor.a}};
    for (int end = 0; end < 2; ++end)
        for (int i = 0; i < 4; ++i)
            p.color[end][i] = std::clamp(vary(*ranges[end][i]), 0.0f, 1.0f);
    p.size[0] = std::max(0.0f, vary(c.startSize));
    // With -1 the size drawn for the start is reused, its variance included, so the particle does
    // not change size.
    p.size[1] = c.finishSize.value == -1 ? p.size[0] : std::max(0.0f, vary(c.finishSize));
    p.rotation[0] = vary(c.startRotation);
    p.rotation[1] = vary(c.finishRotation);
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    Ptr<ParticleSystem> keep(this); // the finished callback or auto-removal may drop the last other holder
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.left -= dt;
        if (p.left <= 0) {
            // Fills the gap with the last particle and leaves i alone, so the moved one is still
            // handled in this step.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        // Positions are relative to the emitter's origin, so radial points away from it; a
        // particle exactly there gets no radial or tangential pull.
        const float distance = p.position.length();
        const Vec2 radial = distance > 0 ? p.position * (1 / distance) : Vec2{};
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 acceleration =
            m_config->gravity + radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
        p.velocity = p.velocity + acceleration * dt;
        p.position = p.position + p.velocity * dt;
        ++i;
    }
    if (m_active) {
        const int most = m_config->maxParticles;
        if (getParticleCount() < most) {
            // One block for the most the system holds: growing it by doubling copied every particle.
            if (m_particles.capacity() < static_cast<std::size_t>(most))
                m_particles.reserve(std::min(most, ParticleConfig::kMaxParticles));
            // 100 particles living 2 s make a rate of 50, so dt = 0.05 adds 2.5: two are emitted
            // and 0.5 is carried over. Steps that begin with the system full add nothing.
            m_emitCounter += dt * m_config->emissionRate();
            while (getParticleCount() < most && m_emitCounter >= 1 - kEpsilon) {
                emit();
                m_emitCounter -= 1;
            }
        }
        m_elapsed += dt;
        // Tested after emitting, so a duration of 0 still emits in its first step; a negative one
        // runs until stopSystem.
        if (m_config->duration >= 0 && m_elapsed >= m_config->duration - kEpsilon)
            m_active = false;
    }
    if (!m_active && m_particles.empty() && !m_finishReported)
        finish();
}

void ParticleSystem::finish() {
    m_finishReported = true;
    if (m_onFinished) {
        auto fn = m_onFinished; // the callback may replace itself
        fn();
    }
    // A callback that calls resetSystem clears m_finishReported, and the restarted system then
    // stays with its parent.
    if (m_autoRemove && m_finishReported)
        removeFromParent();
}

void ParticleSystem::draw(Renderer& r, const Affine& world, float opacity, Color3B color) {
    if (!m_texture || m_particles.empty())
        return;
    // Takes the node's present transform back out of world, so that each particle's stored one can
    // stand in its place. Movement of the parent still carries all particles.
    const Affine parentWorld = world * getNodeToParentTransform().inverse();
    const Rect source{0, 0, float(m_texture->width()), float(m_texture->height())};
    const float aspect = source.size.width > 0 ? source.size.height / source.size.width : 1;
    const float tint[3] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f};
    for (const Particle& p : m_particles) {
        // Life 2 with 0.5 left gives 0.75; a particle born with no life shows its end values.
        const float t = p.life > 0 ? 1 - p.left / p.life : 1;
        auto at = [t](const float* pair) { return pair[0] + (pair[1] - pair[0]) * t; };
        float c[4];
        for (int i = 0; i < 4; ++i)
            c[i] = p.color[0][i] + (p.color[1][i] - p.color[0][i]) * t;
        const Color4B rgba{channel(c[0] * tint[0]), channel(c[1] * tint[1]), channel(c[2] * tint[2]),
                           channel(c[3] * opacity)};
        // Size means width, and height follows the image: a 64 by 32 picture at size 10 is drawn
        // 10 by 5.
        const float w = at(p.size), h = w * aspect;
        const Affine m = parentWorld * p.emitter * Affine::translation(p.position.x, p.position.y) *
                         Affine::rotationCW(at(p.rotation));
        // The rectangle is centred on the origin, so the particle turns about its middle.
        r.drawImage(m_texture.get(), source, false, m, Rect(-w / 2, -h / 2, w, h), rgba, m_config->blend);
    }
}

} // namespace eng
