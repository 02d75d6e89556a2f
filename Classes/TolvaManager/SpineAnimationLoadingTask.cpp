#include "TolvaManager/SpineAnimationLoadingTask.h"

#include "TolvaTools/SpineHelper.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/TextureCache.h"

bool SpineAnimationLoadingTask::doTask() {
    eng::SkeletonAnimation* animation = SpineHelper::create(m_skeletonFile, m_atlasFile);
    if (!animation)
        return false;
    // Decoding the atlas picture here keeps it out of the battle frame that first shows the skeleton
    // (a special clear's effect would otherwise decode its picture mid-cascade).
    if (eng::Atlas* atlas = animation->getData()->getAtlas())
        eng::TextureCache::instance().prepare(atlas->getTexture());
    SpineHelper::free(animation);
    return true;
}
