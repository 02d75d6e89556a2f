/*
 * The offset and scale go to the particle system, leaving the effect node's own transform to its
 * owner.
 */
#include "effects/ParticleEffect.h"

bool ParticleEffect::initWithParticles(const std::string& plist, float scale, eng::Vec2 offset,
                                       bool removeWhenDone) {
    m_particles = eng::ParticleSystem::create(plist);
    if (!m_particles)
        return false;
    m_particles->setScale(scale);
    m_particles->setPosition(offset);
    // Without this callback a finished burst stays until its owner removes it.
    if (removeWhenDone)
        m_particles->setOnFinished([this] { removeEffect(); });
    addChild(m_particles.get());
    return true;
}
