#include "engine/director/Scheduler.h"

#include <algorithm>

namespace eng {

Scheduler& Scheduler::instance() {
    static Scheduler s;
    return s;
}

Scheduler::Entry* Scheduler::find(const Node* target, const std::string& key, bool update) {
    auto& list = update ? m_updates : m_timers;
    for (Entry& e : list)
        if (!e.dead && e.target == target && e.key == key)
            return &e;
    return nullptr;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (find(target, "", true))
        return;
    Entry e;
    e.target = target;
    m_updates.push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (Entry* e = find(target, "", true))
        e->dead = true;
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay) {
    if (Entry* old = find(target, key, false))
        old->dead = true;
    Entry e;
    e.target = target;
    e.key = key;
    e.fn = std::move(fn);
    e.interval = std::max(0.0f, interval);
    e.repeat = repeat;
    e.delay = std::max(0.0f, delay);
    e.delayed = delay > 0;
    m_timers.push_back(std::move(e));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Entry* e = find(target, key, false))
        e->dead = true;
}

void Scheduler::unscheduleAll(Node* target) {
    bool marked = false;
    for (auto* list : {&m_updates, &m_timers})
        for (Entry& e : *list)
            if (e.target == target && !e.dead) {
                e.dead = true;
                marked = true;
            }
    // Every node that leaves the scene comes here, most with no entry at all: only a call that marked
    // something sweeps (entries marked elsewhere are swept at the end of the next update).
    if (marked && !m_inUpdate)
        sweep();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->find(target, key, false) != nullptr;
}

void Scheduler::setPaused(Node* target, bool paused) {
    for (auto* list : {&m_updates, &m_timers})
        for (Entry& e : *list)
            if (e.target == target)
                e.paused = paused;
}

std::size_t Scheduler::timerCount() const {
    return std::count_if(m_timers.begin(), m_timers.end(), [](const Entry& e) { return !e.dead; });
}

void Scheduler::sweep() {
    for (auto* list : {&m_updates, &m_timers})
        std::erase_if(*list, [](const Entry& e) { return e.dead; });
}

void Scheduler::performInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> hold(m_postedLock);
    m_posted.push_back(std::move(fn));
}

void Scheduler::clear() {
    m_updates.clear();
    m_timers.clear();
    std::lock_guard<std::mutex> hold(m_postedLock);
    m_posted.clear();
}

} // namespace eng
