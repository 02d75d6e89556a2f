// The per-frame tick of SkeletonAnimation: deliver what the last frame's changes owe the listener, advance
// every track, report events and loops, hand over to queued entries, then pose the skeleton.
#include "engine/anim/SkeletonAnimation.h"

#include "engine/director/Scheduler.h"

#include <climits>
#include <cmath>
#include <limits>

namespace eng {

namespace {
constexpr double kEpsilon = Scheduler::kTimeEpsilon;
// A tiny looped animation under a big time scale could wrap without end in one frame; report a bounded
// number of its loops.
constexpr int kMaxLoopsPerFrame = 64;
// Bounds the frames a skeleton may owe, and so the catch-up's loop.
constexpr int kMaxOwedFrames = 600;
} // namespace

void SkeletonAnimation::notify(int track, SkeletonEventType type, const std::string& name, int loopCount) {
    if (!m_listener)
        return;
    Listener listener = m_listener; // the callback may replace the listener
    listener(this, track, type, name, loopCount);
}

void SkeletonAnimation::update(float dt) {
    const double delta = static_cast<double>(dt) * m_timeScale;
    if (m_quietFrames > 0 && delta == m_quietDelta) {
        --m_quietFrames;
        ++m_owedFrames;
        return;
    }
    beforeChange();
    if (advanceQuietly(delta)) {
        m_quietDelta = delta;
        m_quietFrames = quietFramesAhead(delta);
        // The scheduler counts them without calling: most skeletons on screen are counting at any time.
        if (m_quietFrames > 0 && Scheduler::instance().skipUpdates(this, m_quietFrames, dt)) {
            m_quietFrames = 0;
            m_skipped = true;
        }
        return;
    }
    Ptr<SkeletonAnimation> keep(this); // a callback may remove this node from its parent
    std::vector<PendingEnd> ends;
    ends.swap(m_pendingEnds);
    for (const PendingEnd& e : ends)
        notify(e.track, SkeletonEventType::End, e.entry->getAnimationName(), e.entry->m_loops);
    keepCapacity(ends, m_pendingEnds);
    for (int i = 0; i < static_cast<int>(m_tracks.size()); ++i)
        advanceTrack(i, delta);
    applyTracks();
    std::vector<PendingEnd> finished;
    finished.swap(m_finished);
    for (const PendingEnd& f : finished)
        if (m_tracks[f.track].current == f.entry)
            setCurrent(m_tracks[f.track], nullptr);
    keepCapacity(finished, m_finished);
}

// Hands a list's storage back to the member it was swapped out of, unless callbacks filled that again:
// most frames of a replaced animation would allocate it anew.
void SkeletonAnimation::keepCapacity(std::vector<PendingEnd>& done, std::vector<PendingEnd>& member) {
    done.clear();
    if (member.empty())
        member.swap(done);
}

bool SkeletonAnimation::handsOver(const TrackEntry& entry, const Track& track) {
    return !track.queue.empty() &&
           !(entry.m_time < entry.getDuration() + track.queue.front()->m_delay - kEpsilon);
}

// Whether a started entry whose time moves on to `after` has nothing to report and no hand-over due.
bool SkeletonAnimation::staysQuiet(const TrackEntry& e, const Track& t, double after) {
    return after + kEpsilon < e.m_nextReport &&
           (t.queue.empty() || after < e.getDuration() + t.queue.front()->m_delay - kEpsilon);
}

// Most frames of most skeletons only move the time on: no End owed, no Start, nothing to report, no
// hand-over, track 0 playing. Such a frame advances and poses every track as advanceTrack and applyTracks
// would and tells the listener nothing; any other frame is left to them, untouched.
bool SkeletonAnimation::advanceQuietly(double delta) {
    if (!m_pendingEnds.empty() || m_tracks.empty() || !m_tracks[0].current)
        return false;
    for (const Track& t : m_tracks) {
        const TrackEntry* e = t.current.get();
        if (!e)
            continue;
        if (!e->m_started || e->m_fresh || (!e->m_loop && e->m_loops >= 1 && t.queue.empty()) ||
            !staysQuiet(*e, t, e->m_time + delta * e->m_timeScale))
            return false;
    }
    m_trackPoses.clear();
    for (int i = 0; i < static_cast<int>(m_tracks.size()); ++i) {
        if (TrackEntry* e = m_tracks[i].current.get()) {
            const double step = delta * e->m_timeScale;
            e->m_time += step;
            e->m_mixTime += step;
            recordPose(i, *e);
        }
    }
    m_posePending = true;
    m_worldStale = true;
    return true;
}

// A lower bound on the frames of `delta` after a quiet one that stay quiet: fewer is always safe, since
// the frame after them is checked as usual. The additions' rounding, at most n (|time| + n step) 2^-53
// after n of them, is kept far below the margin; the last frame is dropped for the quotient's own.
int SkeletonAnimation::quietFramesAhead(double delta) const {
    double frames = kMaxOwedFrames;
    for (const Track& t : m_tracks) {
        const TrackEntry* e = t.current.get();
        if (!e)
            continue;
        const double step = delta * e->m_timeScale;
        if (step == 0)
            continue; // its time stands: each frame is this one again
        double limit = e->m_nextReport - kEpsilon;
        if (!t.queue.empty())
            limit = std::min(limit, e->getDuration() + t.queue.front()->m_delay - kEpsilon);
        if (limit == std::numeric_limits<double>::infinity())
            continue;
        const double reach = std::abs(e->m_time) + kMaxOwedFrames * step + std::abs(limit) + kEpsilon;
        const double margin = (kMaxOwedFrames + 2) * reach * 0x1p-40;
        const double n = std::floor((limit - margin - e->m_time) / step) - 1;
        if (!(n > 0))
            return 0;
        frames = std::min(frames, n);
    }
    return static_cast<int>(frames);
}

void SkeletonAnimation::takeSkippedUpdates(int frames) {
    m_owedFrames += frames;
    m_skipped = false;
}

void SkeletonAnimation::catchUp() const {
    if (m_skipped)
        m_owedFrames += Scheduler::instance().takeSkipped(this, false);
    if (m_owedFrames == 0)
        return;
    const int owed = m_owedFrames;
    m_owedFrames = 0;
    m_trackPoses.clear();
    for (int i = 0; i < static_cast<int>(m_tracks.size()); ++i) {
        if (TrackEntry* e = m_tracks[i].current.get()) {
            const double step = m_quietDelta * e->m_timeScale;
            for (int f = 0; f < owed; ++f) {
                e->m_time += step;
                e->m_mixTime += step;
            }
            recordPose(i, *e);
        }
    }
    m_posePending = true;
    m_worldStale = true;
}

void SkeletonAnimation::beforeChange() {
    if (m_skipped) {
        m_owedFrames += Scheduler::instance().takeSkipped(this, true);
        m_skipped = false;
    }
    catchUp();
    m_quietFrames = 0;
}

void SkeletonAnimation::advanceTrack(int track, double delta) {
    Ptr<TrackEntry> entry = m_tracks[track].current;
    if (!entry)
        return;
    if (!entry->m_started) {
        entry->m_started = true;
        notify(track, SkeletonEventType::Start, entry->getAnimationName(), 0);
        if (m_tracks[track].current != entry)
            return;
    }
    const double step = delta * entry->m_timeScale;
    const double before = entry->m_time;
    entry->m_time += step;
    entry->m_mixTime += step;
    if (!reportLoops(track, entry.get(), before, entry->m_time))
        return;
    Track& t = m_tracks[track];
    // A one-shot entry with nothing queued ends where it completes: the listener hears End while the
    // entry is still current, then the track empties and the skeleton holds its last pose.
    if (!entry->m_loop && entry->m_loops >= 1 && t.queue.empty()) {
        notify(track, SkeletonEventType::End, entry->getAnimationName(), entry->m_loops);
        if (m_tracks[track].current == entry)
            m_finished.push_back({track, entry}); // emptied once its last pose is applied
        return;
    }
    if (!handsOver(*entry, t))
        return;
    Ptr<TrackEntry> next = t.queue.front();
    t.queue.erase(t.queue.begin());
    replaceCurrent(track, std::move(next));
}

namespace {
// The track times of an entry's events and loop ends; the loop checks and the look-ahead below share these
// expressions so that both see the very same doubles.
double eventTime(double loop, double duration, const AnimationEvent& e) {
    return loop * duration + e.time;
}
double loopEnd(double loop, double duration) {
    return (loop + 1) * duration;
}

// The earliest track time after `time` at which the entry has an event or a loop end to report; infinite
// when it has none left.
double nextReportAfter(const TrackEntry& entry, double time) {
    const double duration = entry.getDuration();
    const std::vector<AnimationEvent>& events = entry.getAnimation()->events();
    double next = std::numeric_limits<double>::infinity();
    auto consider = [&](double t) {
        if (t > time)
            next = std::min(next, t);
    };
    if (!entry.isLoop() || duration <= kEpsilon) {
        for (const AnimationEvent& e : events)
            if (e.time <= duration + kEpsilon)
                consider(e.time);
        consider(duration);
        return next;
    }
    // Loops before this one hold only earlier times; every time of a later loop follows this loop's end.
    for (double loop = std::max(0.0, std::floor(time / duration) - 2);; ++loop) {
        for (const AnimationEvent& e : events)
            if (e.time <= duration + kEpsilon)
                consider(eventTime(loop, duration, e));
        if (loopEnd(loop, duration) > time) {
            consider(loopEnd(loop, duration));
            return next;
        }
    }
}
} // namespace

// Reports the events and loop ends in the track-time window (before, after]; an entry's first window also
// holds its time 0. False when a callback changed the track's current entry.
bool SkeletonAnimation::reportLoops(int track, TrackEntry* entry, double before, double after) {
    const bool fresh = entry->m_fresh;
    // Most frames of a playing entry hold nothing to report: the look-ahead saves the loop arithmetic.
    if (!fresh && after + kEpsilon < entry->m_nextReport)
        return true;
    entry->m_fresh = false;
    entry->m_nextReport = -std::numeric_limits<double>::infinity();
    const double duration = entry->getDuration();
    auto due = [&](double t) { return (fresh || t > before + kEpsilon) && t <= after + kEpsilon; };
    auto stillCurrent = [&] { return m_tracks[track].current.get() == entry; };
    const std::vector<AnimationEvent>& events = entry->getAnimation()->events();

    if (!entry->m_loop || duration <= kEpsilon) {
        for (const AnimationEvent& e : events) {
            if (e.time > duration + kEpsilon || !due(e.time))
                continue;
            notify(track, SkeletonEventType::Event, e.name, 0);
            if (!stillCurrent())
                return false;
        }
        if (due(duration)) {
            entry->m_loops = 1;
            notify(track, SkeletonEventType::Complete, entry->getAnimationName(), 1);
            if (!stillCurrent())
                return false;
        }
        entry->m_nextReport = nextReportAfter(*entry, after + kEpsilon);
        return true;
    }

    const double last = std::floor((after + kEpsilon) / duration);
    double first = fresh ? 0.0 : std::max(0.0, std::floor((before - kEpsilon) / duration));
    if (!(last - first <= kMaxLoopsPerFrame))
        first = last - kMaxLoopsPerFrame;
    for (int n = 0; n <= kMaxLoopsPerFrame && first + n <= last; ++n) {
        const double loop = first + n;
        const int loopCount = static_cast<int>(std::min(loop, double(INT_MAX - 1)));
        for (const AnimationEvent& e : events) {
            if (e.time > duration + kEpsilon || !due(eventTime(loop, duration, e)))
                continue;
            notify(track, SkeletonEventType::Event, e.name, loopCount);
            if (!stillCurrent())
                return false;
        }
        if (!due(loopEnd(loop, duration)))
            continue;
        entry->m_loops = loopCount + 1;
        notify(track, SkeletonEventType::Complete, entry->getAnimationName(), entry->m_loops);
        if (!stillCurrent())
            return false;
    }
    entry->m_nextReport = nextReportAfter(*entry, after + kEpsilon);
    return true;
}

void SkeletonAnimation::recordPose(int track, const TrackEntry& e) const {
    const bool mixing = e.m_mixDuration > 0 && e.m_mixTime < e.m_mixDuration;
    const float mix = mixing ? static_cast<float>(std::max(0.0, e.m_mixTime) / e.m_mixDuration) : -1.0f;
    m_trackPoses.push_back({e.getAnimation(), track, e.m_time, e.m_loop, mix});
}

void SkeletonAnimation::applyTracks() {
    // Track 0 poses every bone from the setup pose, so the pose can wait until it is drawn or asked for
    // (headless, most skeletons never are). Without it the higher tracks build on the pose shown.
    const bool fromSetup = !m_tracks.empty() && m_tracks[0].current;
    if (!fromSetup)
        poseNow();
    m_trackPoses.clear();
    for (int i = 0; i < static_cast<int>(m_tracks.size()); ++i) {
        const TrackEntry* e = m_tracks[i].current.get();
        if (!e)
            continue;
        recordPose(i, *e);
    }
    m_posePending = !m_trackPoses.empty();
    if (!fromSetup)
        poseNow();
    m_worldStale = true;
}

void SkeletonAnimation::poseNow() const {
    catchUp();
    if (!m_posePending)
        return;
    m_posePending = false;
    for (const TrackPose& p : m_trackPoses) {
        if (p.track == 0)
            m_pose.setToSetup(*m_data);
        p.animation->apply(*m_data, m_pose,
                           TrackEntry::animationTime(p.trackTime, p.loop, p.animation->duration()));
        if (p.mix < 0)
            continue;
        const std::vector<BonePose>& from = m_tracks[p.track].mixFrom;
        for (std::size_t b = 0; b < m_pose.bones.size(); ++b)
            if (p.track == 0 || p.animation->keysBone(static_cast<int>(b)))
                m_pose.bones[b] = BonePose::lerp(from[b], m_pose.bones[b], p.mix);
    }
    m_worldStale = true;
}

} // namespace eng
