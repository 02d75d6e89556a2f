#pragma once
// An effect that plays one skeleton placed at an offset inside the effect node, optionally taking itself
// away when its first loop (or its one play) completes.

#include "effects/BattleEffect.h"
#include "engine/anim/SkeletonAnimation.h"

#include <string>
#include <utility>

struct SkeletonLook {
    SkeletonLook(std::string skeletonFile, std::string atlasFile, std::string animationName)
        : skeleton(std::move(skeletonFile)), atlas(std::move(atlasFile)),
          animation(std::move(animationName)) {}

    std::string skeleton, atlas, animation;
    bool loop = true;
    float timeScale = 1;
    float scale = 1;
    eng::Vec2 offset;
    bool removeOnComplete = false;
    // Queued after the first animation, looped, crossfading over `mix` seconds.
    std::string next;
    float mix = 0;
};

class SkeletonEffect : public BattleEffect {
public:
    eng::SkeletonAnimation* getAnimation() const { return m_animation.get(); }

protected:
    bool initWithLook(const SkeletonLook& look);
    void eventCallBack(eng::SkeletonAnimation* node, int track, eng::SkeletonEventType type,
                       const std::string& name, int loopCount);

private:
    eng::Ptr<eng::SkeletonAnimation> m_animation;
    bool m_removeOnComplete = false;
};
