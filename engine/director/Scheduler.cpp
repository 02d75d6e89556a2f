#include "engine/director/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

bool Scheduler::neverScheduled(const Node* target) {
    return target && !target->m_everScheduled;
}

Scheduler& Scheduler::instance() {
    static Scheduler s;
    return s;
}

Scheduler::Entry* Scheduler::findTimer(const Node* target, const std::string& key) {
    if (neverScheduled(target))
        return nullptr;
    for (Entry& e : m_timers)
        if (!e.dead && e.target == target && e.key == key)
            return &e;
    return nullptr;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const Node* target) {
    if (neverScheduled(target))
        return nullptr;
    for (UpdateEntry& e : m_updates)
        if (!e.dead && e.target == target)
            return &e;
    return nullptr;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const Node* target, std::size_t& hint) {
    if (hint < m_updates.size() && m_updates[hint].target == target && !m_updates[hint].dead)
        return &m_updates[hint];
    UpdateEntry* e = findUpdate(target);
    if (e)
        hint = static_cast<std::size_t>(e - m_updates.data());
    return e;
}

bool Scheduler::skipUpdates(const Node* target, int frames, float dt, std::size_t& hint) {
    UpdateEntry* e = findUpdate(target, hint);
    if (!e)
        return false;
    e->skip = frames;
    e->skipDt = dt;
    return true;
}

int Scheduler::takeSkipped(const Node* target, bool stop, std::size_t& hint) {
    UpdateEntry* e = findUpdate(target, hint);
    if (!e)
        return 0;
    const int skipped = e->skipped;
    e->skipped = 0;
    if (stop)
        e->skip = 0;
    return skipped;
}

void Scheduler::endSkipping(UpdateEntry& e) {
    if (e.skip == 0 && e.skipped == 0)
        return;
    const int skipped = e.skipped;
    e.skip = e.skipped = 0;
    e.target->takeSkippedUpdates(skipped);
}

void Scheduler::scheduleUpdate(Node* target) {
    if (findUpdate(target))
        return;
    UpdateEntry e;
    e.target = target;
    m_updates.push_back(e);
    if (target)
        target->m_everScheduled = true;
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (UpdateEntry* e = findUpdate(target)) {
        endSkipping(*e);
        e->dead = m_anyDead = true;
    }
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay) {
    if (Entry* old = findTimer(target, key))
        old->dead = m_anyDead = true;
    Entry e;
    e.target = target;
    e.key = key;
    e.fn = std::move(fn);
    e.interval = std::max(0.0f, interval);
    e.repeat = repeat;
    e.delay = std::max(0.0f, delay);
    e.delayed = delay > 0;
    m_timers.push_back(std::move(e));
    if (target)
        target->m_everScheduled = true;
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Entry* e = findTimer(target, key))
        e->dead = m_anyDead = true;
}

namespace {
// Marks the target's live entries dead; true when there was one.
template <class List> bool markDead(List& list, const Node* target) {
    bool marked = false;
    for (auto& e : list)
        if (e.target == target && !e.dead) {
            e.dead = true;
            marked = true;
        }
    return marked;
}
template <class List> void pause(List& list, const Node* target, bool paused) {
    for (auto& e : list)
        if (e.target == target)
            e.paused = paused;
}
} // namespace

void Scheduler::unscheduleAll(Node* target) {
    if (neverScheduled(target))
        return;
    for (UpdateEntry& e : m_updates)
        if (e.target == target && !e.dead)
            endSkipping(e);
    const bool marked = markDead(m_updates, target) | markDead(m_timers, target);
    m_anyDead = m_anyDead || marked;
    // Every node that leaves the scene comes here, most with no entry at all: only a call that marked
    // something sweeps (entries marked elsewhere are swept at the end of the next update).
    if (marked && !m_inUpdate)
        sweep();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->findTimer(target, key) != nullptr;
}

void Scheduler::setPaused(Node* target, bool paused) {
    if (neverScheduled(target))
        return;
    pause(m_updates, target, paused);
    pause(m_timers, target, paused);
}

std::size_t Scheduler::timerCount() const {
    return std::count_if(m_timers.begin(), m_timers.end(), [](const Entry& e) { return !e.dead; });
}

void Scheduler::sweep() {
    if (!m_anyDead)
        return;
    std::erase_if(m_updates, [](const UpdateEntry& e) { return e.dead; });
    std::erase_if(m_timers, [](const Entry& e) { return e.dead; });
    m_anyDead = false;
}

void Scheduler::performInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> hold(m_postedLock);
    m_posted.push_back(std::move(fn));
}

void Scheduler::clear() {
    for (UpdateEntry& e : m_updates)
        if (!e.dead)
            endSkipping(e);
    m_updates.clear();
    m_timers.clear();
    m_anyDead = false;
    std::lock_guard<std::mutex> hold(m_postedLock);
    m_posted.clear();
}

} // namespace eng
