/*
 * Queues events in one set of holders while delivering from another, and trades the two sets at
 * the start of each pass. Dispatches fill m_incoming; handleEvents() delivers from m_delivering. A
 * type has to be registered before its events are dispatched.
 */
#include "TolvaManager/EventCenter.h"

#include <algorithm>

namespace marzenevents {

void EventCenter::registerEventType(const EventType& t, const Callback& callback, int priority) {
    m_types[t.id] = t;
    m_callbacks[t.id] = callback;
    // One entry per type: a second entry would deliver the same holder twice in a pass.
    std::erase_if(m_orderList, [&](const OrderedEventType& o) { return o.type == t.id; });
    m_orderList.push_back({t.id, priority});
    std::stable_sort(m_orderList.begin(), m_orderList.end(), sortByPriority);
}

void EventCenter::registerMutexEventTypes(int a, int b) {
    m_mutexTypes[a] = b;
}

void EventCenter::dispatchEvent(const Event& e) {
    const auto registered = m_types.find(e.type);
    if (registered == m_types.end())
        return;
    auto& holder = m_incoming[e.type];
    if (!holder)
        holder = std::make_unique<EventHolder>(e.type, registered->second.mode, this);
    // A holder outlives a repeated registration, so it takes over the current mode at every
    // dispatch.
    holder->mode = registered->second.mode;
    Event copy = e;
    stampEventTime(copy);
    holder->dispatchEvent(copy);
}

void EventCenter::handleEvents() {
    // Clearing comes before the swap, so that m_incoming receives emptied holders for whatever the
    // callbacks dispatch.
    clearEvents(&m_delivering);
    m_incoming.swap(m_delivering);

    // Pairs are applied in ascending order of a, and a cleared type no longer suppresses: with 1
    // over 2 and 2 over 3, a pending 1 clears 2, and 3 is still delivered.
    for (const auto& [a, b] : m_mutexTypes) {
        const auto suppressing = m_delivering.find(a);
        if (suppressing == m_delivering.end() || suppressing->second->empty())
            continue;
        if (const auto suppressed = m_delivering.find(b); suppressed != m_delivering.end())
            suppressed->second->clear();
    }

    // Copies, so that a callback may register types without pulling the lists from under this loop.
    const std::vector<OrderedEventType> order = m_orderList;
    for (const OrderedEventType& entry : order) {
        const auto holder = m_delivering.find(entry.type);
        const auto registered = m_callbacks.find(entry.type);
        if (holder == m_delivering.end() || registered == m_callbacks.end() || !registered->second)
            continue;
        const Callback cb = registered->second;
        holder->second->callback(cb);
    }
}

} // namespace marzenevents
