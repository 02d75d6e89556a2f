/*
 * Checks the cache first, so repeated popups do not load the set again.
 */
#include "effects/PopupFrames.h"

#include "engine/sprite/SpriteFrameCache.h"

bool PopupFrames::load() {
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    return cache.isLoaded(kFrameSet) || cache.addSpriteFramesWithFile(kFrameSet);
}
