/*
 * Builds animations from skeleton data shared through static state. A request looks in the cache,
 * then among the pairs known to fail, and only then reads the files, recording the pair in one of
 * the two. Separately, create() hands out a raw pointer with an extra reference, which free()
 * parks and autoClear() later releases.
 */
#include "TolvaTools/SpineHelper.h"

#include "engine/anim/Atlas.h"
#include "engine/anim/SkeletonData.h"
#include "engine/base/Log.h"

#include <utility>

std::map<std::string, eng::Ptr<eng::SkeletonData>> SpineHelper::m_skeletonCache;
std::set<eng::SkeletonAnimation*> SpineHelper::m_autoFreeAnims;
std::set<std::string> SpineHelper::m_brokenPairs;

eng::Ptr<eng::SkeletonAnimation> SpineHelper::createWithHelper(const std::string& skeletonFile,
                                                               const std::string& atlasFile) {
    const std::string key = skeletonFile + atlasFile;
    // An entry may hold null after clearWithHelper, and that counts as not cached.
    if (auto it = m_skeletonCache.find(key); it != m_skeletonCache.end() && it->second)
        return eng::SkeletonAnimation::createWithData(it->second);

    // A broken pair is reported once: every gem of its kind asks for it again.
    if (m_brokenPairs.count(key))
        return nullptr;
    std::string error;
    eng::Ptr<eng::Atlas> atlas = eng::Atlas::read(atlasFile, &error);
    eng::Ptr<eng::SkeletonData> data =
        atlas ? eng::SkeletonData::read(skeletonFile, atlas.get(), 1.0f, &error) : nullptr;
    if (!data) {
        // The game's own messages, with the file the board's log line must name.
        if (!atlas)
            ENG_FAIL("Error reading atlas file. \"" + atlasFile + "\"" + (error.empty() ? "" : ": " + error));
        else
            ENG_FAIL(error.empty() ? "Error reading skeleton data file. \"" + skeletonFile + "\"" : error);
        m_brokenPairs.insert(key);
        return nullptr;
    }
    m_skeletonCache[key] = data;
    return eng::SkeletonAnimation::createWithData(data);
}

eng::SkeletonAnimation* SpineHelper::create(const std::string& skeletonFile, const std::string& atlasFile) {
    eng::Ptr<eng::SkeletonAnimation> anim = createWithHelper(skeletonFile, atlasFile);
    if (!anim)
        return nullptr;
    // The local Ptr gives up its reference on return; this one keeps the animation alive for the
    // caller.
    anim->retain();
    return anim.get();
}

eng::SkeletonAnimation* SpineHelper::free(eng::SkeletonAnimation* animation) {
    // The set holds a pointer once, so parking an animation twice before autoClear() still
    // releases it once.
    if (animation)
        m_autoFreeAnims.insert(animation);
    return animation;
}

void SpineHelper::autoClear() {
    // The set is emptied before anything is released, so a free() called during a release parks
    // into the new set and does not disturb this loop.
    const std::set<eng::SkeletonAnimation*> parked = std::exchange(m_autoFreeAnims, {});
    for (eng::SkeletonAnimation* a : parked)
        a->release();
}

void SpineHelper::clearCache() {
    // Parked animations are left alone; they wait for autoClear().
    m_skeletonCache.clear();
    m_brokenPairs.clear();
}

void SpineHelper::clearWithHelper(const std::string& skeletonFile, const std::string& atlasFile) {
    // The key must be joined exactly as in createWithHelper. The entry stays with a null value,
    // which is why cachedCount() counts only entries with data.
    m_skeletonCache[skeletonFile + atlasFile] = nullptr;
    m_brokenPairs.erase(skeletonFile + atlasFile);
}

std::size_t SpineHelper::cachedCount() {
    std::size_t n = 0;
    for (const auto& [key, data] : m_skeletonCache)
        n += data ? 1 : 0;
    return n;
}
