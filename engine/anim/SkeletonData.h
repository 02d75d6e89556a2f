#pragma once
// A skeleton as read from its JSON file: bones, slots and animations, shared by every node that plays it.

#include "engine/anim/Animation.h"
#include "engine/anim/Atlas.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/render/Renderer.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

struct BoneData {
    std::string name;
    int parent = -1; // always an earlier bone
    BonePose setup;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Affine offset; // the slot's place in its bone's space
    SlotPose setup;
    BlendMode blend = BlendMode::Normal;
};

class SkeletonData : public Ref {
public:
    // `scale` multiplies every length (offsets, translate keys, region sizes, size). Null with the reason in
    // *error for a missing or malformed file, or a region the atlas lacks.
    static Ptr<SkeletonData> read(const std::string& skeletonFile, Atlas* atlas, float scale,
                                  std::string* error);
    // The same from JSON text; `nameForErrors` names it in error texts.
    static Ptr<SkeletonData> parse(const std::string& json, const std::string& nameForErrors, Atlas* atlas,
                                   float scale, std::string* error);

    const std::vector<BoneData>& bones() const { return m_bones; }
    const std::vector<SlotData>& slots() const { return m_slots; }
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;
    const std::map<std::string, Animation>& animations() const { return m_animations; }
    Atlas* getAtlas() const { return m_atlas.get(); }
    float getScale() const { return m_scale; }
    Size getSize() const { return m_size; } // the "size" the file gives, scaled; zero when absent

private:
    SkeletonData() = default;
    friend class SkeletonReader;

    std::vector<BoneData> m_bones;
    std::vector<SlotData> m_slots;
    std::map<std::string, Animation> m_animations;
    Ptr<Atlas> m_atlas;
    float m_scale = 1;
    Size m_size;
};

} // namespace eng
