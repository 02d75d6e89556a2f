#pragma once
// A node that plays a skeleton: tracks of animations (track 0 first, higher tracks key over it), queued
// entries, crossfades between animations, and a listener told of starts, ends, completed loops and events.
// The skeleton's origin is the node's position: anchor (0, 0), content size 0.

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class SkeletonEventType { Start, End, Complete, Event };

class SkeletonAnimation : public Node {
public:
    static constexpr int kMaxTracks = 16;
    // `name` is the event's name for Event and the entry's animation name otherwise; `loopCount` is the
    // number of loops the entry has completed (for Event: the loop it fires in, from 0).
    using Listener = std::function<void(SkeletonAnimation* node, int track, SkeletonEventType type,
                                        const std::string& name, int loopCount)>;

    // Null, with an assertion report, when either file is missing or malformed.
    static Ptr<SkeletonAnimation> createWithFile(const std::string& skeletonFile,
                                                 const std::string& atlasFile, float scale = 1);
    static Ptr<SkeletonAnimation> createWithData(Ptr<SkeletonData> data);
    ~SkeletonAnimation() override;

    // Makes the animation current on the track at once, dropping what was queued there. Null, with a log
    // line, for an unknown name or a track outside 0..kMaxTracks-1.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues the animation to take over when the last entry of the track has played its duration plus
    // `delay`; on an empty track it becomes current at once and waits `delay` seconds on its first pose.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const;
    void clearTrack(int track);
    void clearTracks();
    bool hasAnimation(const std::string& name) const { return m_data->findAnimation(name) != nullptr; }

    // Seconds over which bone values crossfade from the pose shown when `from` is replaced by `to`.
    void setMix(const std::string& from, const std::string& to, float seconds);
    void setTimeScale(float scale);
    float getTimeScale() const { return m_timeScale; }
    void setListener(Listener listener) { m_listener = std::move(listener); }

    SkeletonData* getData() const { return m_data.get(); }
    // The bones' skeleton-space transforms are brought up to date here and before a draw, not every frame.
    const SkeletonPose& getPose() const;
    void setToSetupPose();

    std::string describe() const override { return "SkeletonAnimation"; }
    void onEnter() override;
    void update(float dt) override;
    void takeSkippedUpdates(int frames) override;
    void draw(Renderer& r, const Affine& world, float opacity, Color3B color) override;

private:
    friend class TrackEntry;
    explicit SkeletonAnimation(Ptr<SkeletonData> data);

    struct Track {
        Ptr<TrackEntry> current;
        std::vector<Ptr<TrackEntry>> queue;
        std::vector<BonePose> mixFrom; // bone values shown when the current entry took over
    };
    struct PendingEnd {
        int track;
        Ptr<TrackEntry> entry;
    };
    // What one track poses, as of the last update.
    struct TrackPose {
        const Animation* animation;
        int track;
        double trackTime; // the animation time is worked out only when the pose is
        bool loop;
        float mix; // the crossfade's progress 0..1; negative when none runs
    };

    const Animation* lookUp(int track, const std::string& name) const;
    Track& trackAt(int track);
    void replaceCurrent(int track, Ptr<TrackEntry> entry);
    void setCurrent(Track& t, Ptr<TrackEntry> entry);
    void notify(int track, SkeletonEventType type, const std::string& name, int loopCount);
    static bool handsOver(const TrackEntry& entry, const Track& track);
    static void keepCapacity(std::vector<PendingEnd>& done, std::vector<PendingEnd>& member);
    static bool staysQuiet(const TrackEntry& entry, const Track& track, double after);
    bool advanceQuietly(double delta);
    int quietFramesAhead(double delta) const;
    // Adds the owed frames' time steps, one frame at a time as update would have: every reader of the
    // tracks' times calls it first.
    void catchUp() const;
    // Every writer of the tracks calls it first: what it changes may end the quiet frames.
    void beforeChange();
    void advanceTrack(int track, double delta);
    bool reportLoops(int track, TrackEntry* entry, double before, double after);
    void applyTracks();
    void recordPose(int track, const TrackEntry& entry) const;
    // Poses the skeleton as of the last update, if that was left until the pose is needed.
    void poseNow() const;

    Ptr<SkeletonData> m_data;
    mutable SkeletonPose m_pose;
    mutable bool m_worldStale = true;
    mutable std::vector<TrackPose> m_trackPoses;
    mutable bool m_posePending = false;
    std::vector<Track> m_tracks;
    std::vector<PendingEnd> m_pendingEnds;
    std::vector<PendingEnd> m_finished; // one-shot entries that ended this frame
    std::map<std::pair<std::string, std::string>, float> m_mixes;
    float m_timeScale = 1;
    // Frames known to stay quiet are only counted: the tracks' times, each a cache miss away, are moved
    // on when next read. Kept beside the time scale so that such a frame reads one cache line.
    int m_quietFrames = 0;        // further frames of m_quietDelta that stay quiet
    mutable int m_owedFrames = 0; // quiet frames of m_quietDelta not yet added to the tracks' times
    double m_quietDelta = 0;
    // While the scheduler counts the quiet frames (skips the updates), they are fetched from it on a read.
    mutable bool m_skipped = false;
    Listener m_listener;
};

} // namespace eng
