/*
 * Filters the events of one type by its mode on the way in, and on delivery sends those not yet
 * due back through the center.
 */
#include "TolvaManager/EventHolder.h"

#include "TolvaManager/EventCenter.h"
#include "engine/base/Clock.h"

namespace marzenevents {

EventHolder::EventHolder(int type, int mode, EventCenter* center)
    : type(type), mode(mode), m_center(center) {}

void EventHolder::dispatchEvent(const Event& e) {
    switch (mode) {
    case 1:
    case 2:
        if (m_events.empty())
            m_events.push_back(e);
        break;
    case 3:
        m_events.clear();
        m_events.push_back(e);
        break;
    case 4:
        m_events.push_back(e);
        break;
    default:
        break;
    }
}

bool EventHolder::redispatchEventIfDelayed(Event& e) {
    const int64_t now = eng::Clock::instance().nowMicros();
    const int64_t nowSec = now / 1000000;
    const int64_t nowUsec = now % 1000000;
    // Stamped at 10 s 900000 us and checked at 12 s 100000 us, this gives 2000000 - 800000 =
    // 1200000, so a delay of 1.5 s still waits.
    const int64_t elapsed = (nowSec - e.stampSec) * 1000000 + (nowUsec - e.stampUsec);
    if (static_cast<float>(elapsed) >= e.delay * 1000000.0f)
        return false;
    m_center->dispatchEvent(e);
    return true;
}

void EventHolder::callback(const Callback& cb) {
    std::vector<Event> pending;
    pending.swap(m_events);
    for (Event& e : pending) {
        if (redispatchEventIfDelayed(e))
            continue;
        cb(e);
        // Kept only after its callback has run; the payload then lives until the center clears the
        // holder in the next pass.
        m_events.push_back(std::move(e));
    }
}

void clearEvents(EventHolderMap* holders) {
    for (auto& entry : *holders)
        entry.second->clear();
}

} // namespace marzenevents
