#pragma once
// Skeleton data read once per pair of skeleton and atlas files and shared by every animation built
// from that pair, until the cache is cleared.

#include "engine/anim/SkeletonAnimation.h"

#include <map>
#include <set>
#include <string>

class SpineHelper {
public:
    // A new animation, or null when either file cannot be read (with an assertion report naming the
    // file, once until the cache is cleared).
    static eng::Ptr<eng::SkeletonAnimation> createWithHelper(const std::string& skeletonFile,
                                                             const std::string& atlasFile);
    // As createWithHelper, with one more reference kept for the caller, who gives it back with free().
    static eng::SkeletonAnimation* create(const std::string& skeletonFile, const std::string& atlasFile);
    // Parks an animation for release by autoClear(); returns it.
    static eng::SkeletonAnimation* free(eng::SkeletonAnimation* animation);
    static void autoClear();
    static void clearCache();
    // Forgets one pair, so that the next build reads both files again.
    static void clearWithHelper(const std::string& skeletonFile, const std::string& atlasFile);

    static std::size_t cachedCount();
    static std::size_t parkedCount() { return m_autoFreeAnims.size(); }

private:
    static std::map<std::string, eng::Ptr<eng::SkeletonData>> m_skeletonCache;
    static std::set<eng::SkeletonAnimation*> m_autoFreeAnims;
    // Pairs that could not be read, until the cache is cleared.
    static std::set<std::string> m_brokenPairs;
};
