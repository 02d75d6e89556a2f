/*
 * Turns a SkeletonLook into a playing child animation: load, check the names, apply the settings,
 * queue the animations, listen, attach. On failure nothing has been attached, and the createEffect
 * functions drop the node.
 */
#include "effects/SkeletonEffect.h"

#include "TolvaTools/SpineHelper.h"
#include "engine/base/Log.h"

bool SkeletonEffect::initWithLook(const SkeletonLook& look) {
    m_animation = SpineHelper::createWithHelper(look.skeleton, look.atlas);
    if (!m_animation)
        return false;
    // Both names are checked before either is played, so a bad look fails at creation rather than
    // midway.
    if (!m_animation->hasAnimation(look.animation) ||
        (!look.next.empty() && !m_animation->hasAnimation(look.next))) {
        ENG_FAIL("effect skeleton " + look.skeleton + " lacks " + look.animation);
        return false;
    }
    m_removeOnComplete = look.removeOnComplete;
    m_animation->setPosition(look.offset);
    m_animation->setScale(look.scale);
    m_animation->setTimeScale(look.timeScale);
    if (!look.next.empty())
        m_animation->setMix(look.animation, look.next, look.mix);
    m_animation->setAnimation(0, look.animation, look.loop);
    if (!look.next.empty())
        m_animation->addAnimation(0, look.next, true);
    m_animation->setListener([this](eng::SkeletonAnimation* node, int track, eng::SkeletonEventType type,
                                    const std::string& name,
                                    int loops) { eventCallBack(node, track, type, name, loops); });
    addChild(m_animation.get());
    return true;
}

// A looping animation completes at the end of each pass, so the first pass is enough to remove the
// node. Track and name are ignored, so a queued `next` would not be waited for.
void SkeletonEffect::eventCallBack(eng::SkeletonAnimation*, int, eng::SkeletonEventType type,
                                   const std::string&, int) {
    if (m_removeOnComplete && type == eng::SkeletonEventType::Complete)
        removeEffect();
}
