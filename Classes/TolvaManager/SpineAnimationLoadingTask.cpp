#include "TolvaManager/SpineAnimationLoadingTask.h"

#include "TolvaTools/SpineHelper.h"

bool SpineAnimationLoadingTask::doTask() {
    eng::SkeletonAnimation* animation = SpineHelper::create(m_skeletonFile, m_atlasFile);
    if (!animation)
        return false;
    SpineHelper::free(animation);
    return true;
}
