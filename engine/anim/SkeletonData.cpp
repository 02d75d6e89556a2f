/*
 * Finds a skeleton's parts by name; bones and slots are searched from the front, so the first
 * match wins.
 */
#include "engine/anim/SkeletonData.h"

namespace eng {

int SkeletonData::findBone(const std::string& name) const {
    for (std::size_t i = 0; i < m_bones.size(); ++i)
        if (m_bones[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    auto it = m_animations.find(name);
    // Points into the map, so it must not outlive this object.
    return it == m_animations.end() ? nullptr : &it->second;
}

} // namespace eng
