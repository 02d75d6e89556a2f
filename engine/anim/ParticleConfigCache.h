#pragma once
// Particle files parsed once: a battle starts the same bursts again and again.

#include "engine/anim/ParticleConfig.h"

#include <map>
#include <memory>
#include <string>

namespace eng {

class ParticleConfigCache {
public:
    static ParticleConfigCache& instance();

    // The file's parsed config, shared by every system made from it; null with the reason in *error when
    // the file is missing or malformed (not kept, so each attempt reports it).
    std::shared_ptr<const ParticleConfig> get(const std::string& plistFile, std::string* error);
    void removeAll() { m_configs.clear(); }
    std::size_t size() const { return m_configs.size(); }

private:
    std::map<std::string, std::shared_ptr<const ParticleConfig>> m_configs; // by full path
};

} // namespace eng
