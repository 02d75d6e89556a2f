#pragma once
// An effect that runs one particle system placed at an offset inside the effect node.

#include "effects/BattleEffect.h"
#include "engine/anim/ParticleSystem.h"

#include <string>

class ParticleEffect : public BattleEffect {
public:
    eng::ParticleSystem* getParticles() const { return m_particles.get(); }

protected:
    // `removeWhenDone`: the effect leaves its parent once the burst has ended and its last particle died.
    bool initWithParticles(const std::string& plist, float scale, eng::Vec2 offset, bool removeWhenDone);

private:
    eng::Ptr<eng::ParticleSystem> m_particles;
};
