/*
 * Keeps the books of per-frame updates and timers that the tick in update() walks. An entry is
 * removed in two moves: it is marked dead where it is cancelled, and sweep() erases it later, so
 * indexes stay put while a tick is walking the lists. Flags and a slot number kept on the node cut
 * lookups short. Updates a node chose to skip are counted in its entry, and that count is handed
 * back before the entry goes.
 */
#include "engine/director/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

Scheduler& Scheduler::instance() {
    static Scheduler s;
    return s;
}

Scheduler::Entry* Scheduler::findTimer(const Node* target, const std::string& key) {
    if (target && !target->m_everTimed)
        return nullptr;
    for (Entry& e : m_timers)
        if (!e.dead && e.target == target && e.key == key)
            return &e;
    return nullptr;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const Node* target) {
    if (target && !target->m_everUpdated)
        return nullptr;
    const auto live = [&](std::size_t i) { return m_updates[i].target == target && !m_updates[i].dead; };
    // A sweep only moves entries towards the front: the entry is most likely at or a little before the
    // slot it was last found in.
    const std::size_t slot = target ? std::min(target->m_updateSlot, m_updates.size()) : 0;
    // The size stands for not found. With a slot of 5 and two earlier entries swept, the first
    // loop tries 5 and 4 and finds the entry at 3; the second looks behind the slot only if that
    // fails.
    std::size_t found = m_updates.size();
    for (std::size_t i = slot + 1; i-- > 0 && found == m_updates.size();)
        if (i < m_updates.size() && live(i))
            found = i;
    for (std::size_t i = slot + 1; i < m_updates.size() && found == m_updates.size(); ++i)
        if (live(i))
            found = i;
    if (found == m_updates.size())
        return nullptr;
    if (target)
        target->m_updateSlot = found;
    return &m_updates[found];
}

bool Scheduler::skipUpdates(const Node* target, int frames, float dt) {
    UpdateEntry* e = findUpdate(target);
    if (!e)
        return false;
    // Replaces what was left to skip but keeps the count so far. With 3 frames, three ticks of
    // step dt raise skipped by 3 and the fourth calls the node again.
    e->skip = frames;
    e->skipDt = dt;
    return true;
}

int Scheduler::takeSkipped(const Node* target, bool stop) {
    UpdateEntry* e = findUpdate(target);
    if (!e)
        return 0;
    const int skipped = e->skipped;
    e->skipped = 0;
    // Without stop the rest goes on: 4 skipped out of 10 returns 4 and leaves skip at 6.
    if (stop)
        e->skip = 0;
    return skipped;
}

void Scheduler::endSkipping(UpdateEntry& e) {
    if (e.skip == 0 && e.skipped == 0)
        return;
    // Zeroed before the call, so a node that asks takeSkipped() from inside it gets 0 and counts
    // nothing twice.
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
    if (target) {
        target->m_everUpdated = true;
        target->m_updateSlot = m_updates.size() - 1;
    }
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
    // A delay takes the place of the first interval: delay 2 with interval 0.5 fires at about 2,
    // 2.5 and 3 seconds.
    e.delayed = delay > 0;
    m_timers.push_back(std::move(e));
    if (target)
        target->m_everTimed = true;
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Entry* e = findTimer(target, key))
        e->dead = m_anyDead = true;
}

void Scheduler::unscheduleAll(Node* target) {
    bool marked = false;
    if (UpdateEntry* e = findUpdate(target)) {
        endSkipping(*e);
        e->dead = marked = true;
    }
    if (!target || target->m_everTimed)
        for (Entry& e : m_timers)
            if (e.target == target && !e.dead)
                e.dead = marked = true;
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
    if (UpdateEntry* e = findUpdate(target))
        e->paused = paused;
    if (!target || target->m_everTimed)
        for (Entry& e : m_timers)
            if (e.target == target)
                e.paused = paused;
}

std::size_t Scheduler::timerCount() const {
    return std::count_if(m_timers.begin(), m_timers.end(), [](const Entry& e) { return !e.dead; });
}

void Scheduler::sweep() {
    if (!m_anyDead)
        return;
    // erase_if keeps the order of what stays, which the run order and the backward search in
    // findUpdate() rely on.
    std::erase_if(m_updates, [](const UpdateEntry& e) { return e.dead; });
    std::erase_if(m_timers, [](const Entry& e) { return e.dead; });
    m_anyDead = false;
}

void Scheduler::performInMainThread(std::function<void()> fn) {
    // The lock covers the list alone; update() swaps it out first and runs the functions unlocked,
    // so one of them may post another, for the next update.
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
