/*
 * Keeps parsed particle files in a map, so a later request for the same path gets the same object
 * without reading the file again. Only a fully converted config is stored.
 */
#include "engine/anim/ParticleConfigCache.h"

#include "engine/base/FileUtils.h"

namespace eng {

ParticleConfigCache& ParticleConfigCache::instance() {
    static ParticleConfigCache cache;
    return cache;
}

std::shared_ptr<const ParticleConfig> ParticleConfigCache::get(const std::string& plistFile,
                                                               std::string* error) {
    const std::string key = FileUtils::instance().fullPath(plistFile);
    if (auto it = m_configs.find(key); it != m_configs.end())
        return it->second;
    // From here on error is written without a null test, so callers must pass a string.
    auto text = FileUtils::instance().readText(plistFile);
    if (!text) {
        *error = "cannot read particles \"" + plistFile + "\"";
        return nullptr;
    }
    auto plist = parsePlist(*text, plistFile);
    if (!plist) {
        *error = "particles \"" + plistFile + "\" is not a property list";
        return nullptr;
    }
    auto config = ParticleConfig::fromPlist(*plist, plistFile, error);
    if (!config)
        return nullptr;
    // Shared ownership lets a running system keep its config after removeAll.
    auto shared = std::make_shared<const ParticleConfig>(std::move(*config));
    m_configs.emplace(key, shared);
    return shared;
}

} // namespace eng
