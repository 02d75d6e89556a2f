// The per-frame tick of the scheduler, kept apart from the bookkeeping.
#include "engine/director/Scheduler.h"

#include "engine/scene/Node.h"

namespace eng {

void Scheduler::beginFrame() {
    for (auto& e : m_updates)
        e.fresh = false;
    for (auto& e : m_timers)
        e.fresh = false;
}

void Scheduler::update(float dt) {
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> hold(m_postedLock);
        posted.swap(m_posted);
    }
    for (auto& fn : posted)
        fn();

    m_inUpdate = true;

    // Index loops: callbacks may schedule more entries, which reallocates the vectors.
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        UpdateEntry& e = m_updates[i];
        if (e.dead || e.paused || e.fresh)
            continue;
        if (e.skip > 0 && dt == e.skipDt) {
            --e.skip;
            ++e.skipped;
            continue;
        }
        e.target->update(dt);
    }
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Entry& e = m_timers[i];
        if (e.dead || e.paused || e.fresh)
            continue;
        e.elapsed += dt;
        const double due = e.delayed ? e.delay : e.interval;
        if (e.elapsed < due - kTimeEpsilon)
            continue;
        const float passed = static_cast<float>(e.elapsed);
        e.elapsed = e.delayed ? e.elapsed - e.delay : e.elapsed - e.interval;
        if (e.elapsed < 0 || e.elapsed > e.interval)
            e.elapsed = 0;
        e.delayed = false;
        const bool last = e.repeat != kRepeatForever && e.runs >= e.repeat;
        ++e.runs;
        if (last)
            e.dead = m_anyDead = true;
        auto fn = e.fn; // the callback may unschedule or replace its own entry
        fn(passed);
    }
    m_inUpdate = false;
    sweep();
}

} // namespace eng
