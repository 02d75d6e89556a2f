/*
 * Builds matrices from a skeleton's per-bone values. setToSetup() replaces the pose with the
 * data's setup values, and updateWorld() then combines each bone's local matrix with its parent's.
 * Both need the same SkeletonData, as bones are matched by index, and updateWorld() must run again
 * after a change to bones before boneWorld is read.
 */
#include "engine/anim/SkeletonPose.h"

#include "engine/anim/SkeletonData.h"

namespace eng {

Affine BonePose::local() const {
    return Affine::translation(x, y) * Affine::rotationCW(rotation) * Affine::scaling(scaleX, scaleY);
}

BonePose BonePose::lerp(const BonePose& a, const BonePose& b, float t) {
    auto mix = [t](float u, float v) { return u + (v - u) * t; };
    return {mix(a.x, b.x), mix(a.y, b.y), mix(a.rotation, b.rotation), mix(a.scaleX, b.scaleX),
            mix(a.scaleY, b.scaleY)};
}

void SkeletonPose::setToSetup(const SkeletonData& data) {
    bones.clear();
    for (const BoneData& b : data.bones())
        bones.push_back(b.setup);
    slots.clear();
    for (const SlotData& s : data.slots())
        slots.push_back(s.setup);
}

void SkeletonPose::updateWorld(const SkeletonData& data) {
    boneWorld.resize(bones.size());
    m_turns.resize(bones.size());
    // Parents come first, so each parent's transform is ready when its children need it.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BonePose& b = bones[i];
        Turn& turn = m_turns[i];
        // NaN compares unequal to everything, so a fresh Turn is computed on first use and then
        // kept until the angle differs.
        if (b.rotation != turn.degrees) {
            const Affine r = Affine::rotationCW(b.rotation);
            turn = {b.rotation, r.a, r.b};
        }
        // translation * rotation * scaling, multiplied out.
        const Affine local{
            turn.cs * b.scaleX, turn.sn * b.scaleX, -turn.sn * b.scaleY, turn.cs * b.scaleY, b.x, b.y};
        const int parent = data.bones()[i].parent;
        boneWorld[i] = parent < 0 ? local : boneWorld[parent] * local;
    }
}

} // namespace eng
