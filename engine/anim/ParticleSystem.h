#pragma once
// A gravity-mode particle emitter. Particles stay where they were emitted in the parent's space when the
// node moves afterwards. Randomness comes from the system's own seeded generator, so a run repeats exactly.

#include "engine/anim/ParticleConfig.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace eng {

class ParticleSystem : public Node {
public:
    // Systems are seeded with this plus the number of systems made before, unless setSeed() says otherwise.
    static constexpr uint32_t kDefaultSeed = 0x7019a;

    // Null, with an assertion report, when the file or its texture is missing or malformed.
    static Ptr<ParticleSystem> create(const std::string& plistFile);
    // A null texture simulates without drawing.
    static Ptr<ParticleSystem> create(const ParticleConfig& config, Ptr<Texture> texture);

    // Stops emitting; live particles play out.
    void stopSystem();
    // Drops every particle and starts emitting from the beginning.
    void resetSystem();
    bool isActive() const { return m_active; }
    int getParticleCount() const { return static_cast<int>(m_particles.size()); }
    // Called once when the system has stopped emitting (its duration ran out, or stopSystem) and its last
    // particle has died; resetSystem() arms it again.
    void setOnFinished(std::function<void()> fn) { m_onFinished = std::move(fn); }
    // Removes the node from its parent right after the finished callback.
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    void setSeed(uint32_t seed) { m_random.seed(seed); }
    const ParticleConfig& getConfig() const { return *m_config; }

    std::string describe() const override { return "ParticleSystem"; }
    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& r, const Affine& world, float opacity, Color3B color) override;

private:
    ParticleSystem(std::shared_ptr<const ParticleConfig> config, Ptr<Texture> texture);

    struct Particle {
        Affine emitter; // the node's place in its parent when the particle was born
        Vec2 position, velocity;
        float radialAcceleration, tangentialAcceleration;
        float life, left;  // seconds in all and still to live
        float color[2][4]; // at birth and at death
        float size[2], rotation[2];
    };

    float vary(const ParticleConfig::Range& r); // value + variance * [-1, 1]
    void emit();
    void finish();

    std::shared_ptr<const ParticleConfig> m_config;
    Ptr<Texture> m_texture;
    std::vector<Particle> m_particles;
    std::mt19937 m_random;
    double m_elapsed = 0, m_emitCounter = 0;
    bool m_active = true, m_finishReported = false, m_autoRemove = false;
    std::function<void()> m_onFinished;
};

} // namespace eng
