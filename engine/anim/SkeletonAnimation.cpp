/*
 * Handles changes to the tracks, the choice of pose and the drawing of a skeleton node, while
 * update() moves the time on. A track change first calls beforeChange(), so that frames merely
 * counted so far reach the entries' times under the old state. The End of a replaced or cleared
 * entry is not told at once but put in m_pendingEnds for a later update to deliver. Posing is
 * lazy: poseNow() works out the recorded track poses, then getPose() the world transforms draw()
 * needs.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
uint8_t channel(float v) {
    // The clamp keeps the cast in range and the added half rounds to nearest: 0.5 gives 127.5 +
    // 0.5 = 128.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}
} // namespace

SkeletonAnimation::SkeletonAnimation(Ptr<SkeletonData> data) : m_data(std::move(data)) {
    setAnchorPoint({0, 0});
    setToSetupPose();
}

SkeletonAnimation::~SkeletonAnimation() {
    catchUp(); // an entry may outlive its skeleton
    // Only current entries carry an owner, so the queued ones need no clearing.
    for (Track& t : m_tracks)
        if (t.current)
            t.current->m_owner = nullptr;
}

Ptr<SkeletonAnimation> SkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                                         const std::string& atlasFile, float scale) {
    std::string error;
    Ptr<Atlas> atlas = Atlas::read(atlasFile, &error);
    // A failed atlas skips this read, so error still holds the atlas's reason.
    Ptr<SkeletonData> data = atlas ? SkeletonData::read(skeletonFile, atlas.get(), scale, &error) : nullptr;
    if (!data) {
        ENG_FAIL(error);
        return nullptr;
    }
    return createWithData(std::move(data));
}

Ptr<SkeletonAnimation> SkeletonAnimation::createWithData(Ptr<SkeletonData> data) {
    if (!data) {
        ENG_FAIL("no skeleton data");
        return nullptr;
    }
    return Ptr<SkeletonAnimation>(new SkeletonAnimation(std::move(data)));
}

void SkeletonAnimation::setToSetupPose() {
    // Owed frames are settled first: caught up later, they would mark a pose pending again and
    // overwrite the setup pose. The tracks themselves play on.
    catchUp();
    m_posePending = false;
    m_pose.setToSetup(*m_data);
    m_worldStale = true;
}

const SkeletonPose& SkeletonAnimation::getPose() const {
    // Must precede the check, since posing the bones marks the world transforms stale.
    poseNow();
    if (m_worldStale) {
        m_pose.updateWorld(*m_data);
        m_worldStale = false;
    }
    return m_pose;
}

const Animation* SkeletonAnimation::lookUp(int track, const std::string& name) const {
    if (track < 0 || track >= kMaxTracks) {
        log("SkeletonAnimation: no track %d (0..%d)", track, kMaxTracks - 1);
        return nullptr;
    }
    const Animation* a = m_data->findAnimation(name);
    if (!a)
        log("SkeletonAnimation: no animation \"%s\"", name.c_str());
    return a;
}

SkeletonAnimation::Track& SkeletonAnimation::trackAt(int track) {
    // Growing may move every Track, so a reference taken earlier must not be used after this.
    // Skipped indices become empty tracks.
    if (static_cast<int>(m_tracks.size()) <= track)
        m_tracks.resize(track + 1);
    return m_tracks[track];
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    const Animation* a = lookUp(track, name);
    if (!a)
        return nullptr;
    // Comes after the lookup, so a failed call leaves the tracks as they were.
    beforeChange();
    trackAt(track).queue.clear();
    Ptr<TrackEntry> entry = make<TrackEntry>(track, a, loop, 0.0f);
    replaceCurrent(track, entry);
    return entry.get();
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const Animation* a = lookUp(track, name);
    if (!a)
        return nullptr;
    beforeChange();
    Ptr<TrackEntry> entry = make<TrackEntry>(track, a, loop, std::max(0.0f, delay));
    Track& t = trackAt(track);
    if (t.current) {
        t.queue.push_back(entry);
    } else {
        // Time starts below zero: a delay of 0.5 starts at -0.5 and reaches the first key half a
        // second later. Start is still told at the next update, not after the delay.
        entry->m_time = -entry->m_delay;
        setCurrent(t, entry);
    }
    return entry.get();
}

TrackEntry* SkeletonAnimation::getCurrent(int track) const {
    return track >= 0 && track < static_cast<int>(m_tracks.size()) ? m_tracks[track].current.get() : nullptr;
}

void SkeletonAnimation::replaceCurrent(int track, Ptr<TrackEntry> entry) {
    Track& t = trackAt(track);
    if (Ptr<TrackEntry> old = t.current) {
        // An entry whose Start was never delivered leaves without an End as well.
        if (old->m_started)
            m_pendingEnds.push_back({track, old});
        // Most skeletons set no mix: the key's two strings are not made for them.
        auto mix = m_mixes.empty() ? m_mixes.end()
                                   : m_mixes.find({old->getAnimationName(), entry->getAnimationName()});
        if (mix != m_mixes.end()) {
            entry->m_mixDuration = mix->second;
            // Brings the shown pose up to date before it is copied. It has to run before mixFrom
            // is overwritten, because a crossfade still under way reads the old values there.
            poseNow();
            t.mixFrom = m_pose.bones;
        }
    }
    setCurrent(t, std::move(entry));
}

void SkeletonAnimation::setCurrent(Track& t, Ptr<TrackEntry> entry) {
    if (t.current)
        t.current->m_owner = nullptr;
    if (entry)
        entry->m_owner = this;
    t.current = std::move(entry);
}

void SkeletonAnimation::clearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(m_tracks.size()))
        return;
    beforeChange();
    Track& t = m_tracks[track];
    t.queue.clear();
    // The End waits for the next update, and the pending item keeps the entry alive until then.
    if (t.current && t.current->m_started)
        m_pendingEnds.push_back({track, t.current});
    setCurrent(t, nullptr);
}

void SkeletonAnimation::clearTracks() {
    for (int i = 0; i < static_cast<int>(m_tracks.size()); ++i)
        clearTrack(i);
}

void SkeletonAnimation::setTimeScale(float scale) {
    beforeChange(); // the frames counted so far were of the old scale
    m_timeScale = std::max(0.0f, scale);
}

void SkeletonAnimation::setMix(const std::string& from, const std::string& to, float seconds) {
    // The pair is ordered, so a mix from A to B does not serve B to A. Zero means a plain cut.
    m_mixes[{from, to}] = std::max(0.0f, seconds);
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::draw(Renderer& r, const Affine& world, float opacity, Color3B color) {
    const SkeletonPose& pose = getPose();
    const Atlas* atlas = m_data->getAtlas();
    const float scale = m_data->getScale();
    for (std::size_t i = 0; i < pose.slots.size(); ++i) {
        const SlotPose& slot = pose.slots[i];
        if (slot.region < 0)
            continue;
        const SlotData& data = m_data->slots()[i];
        const Rect source = atlas->region(slot.region).rect;
        // The image is centred on the slot: a 100 x 50 region at scale 0.5 fills 50 x 25 from
        // (-25, -12.5). The source rectangle stays in unscaled texture units.
        const float w = source.size.width * scale, h = source.size.height * scale;
        const Color4B tint{channel(slot.color[0] * color.r / 255), channel(slot.color[1] * color.g / 255),
                           channel(slot.color[2] * color.b / 255), channel(slot.color[3] * opacity)};
        // The slot's offset applies first, then its bone, then the node's world transform.
        r.drawImage(atlas->getTexture(), source, false, world * pose.boneWorld[data.bone] * data.offset,
                    Rect(-w / 2, -h / 2, w, h), tint, data.blend);
    }
}

} // namespace eng
