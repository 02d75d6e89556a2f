#pragma once
// The pending events of one type in one pass, in dispatch order.

#include "TolvaManager/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace marzenevents {

class EventCenter;

class EventHolder {
public:
    using Callback = std::function<void(const Event&)>;

    EventHolder(int type, int mode, EventCenter* center);

    bool empty() const { return m_events.empty(); }
    // Drops every event, and with it the center's share of its data.
    void clear() { m_events.clear(); }
    // Queues or drops e by the mode.
    void dispatchEvent(const Event& e);
    // True when e's delay has not elapsed yet; it then goes back to the center for the next pass.
    bool redispatchEventIfDelayed(Event& e);
    // Delivers every event whose delay has elapsed; afterwards the holder keeps exactly those.
    void callback(const Callback& cb);

    int type;
    int mode;

private:
    std::vector<Event> m_events;
    EventCenter* m_center;
};

using EventHolderMap = std::map<int, std::unique_ptr<EventHolder>>;

void clearEvents(EventHolderMap* holders);

} // namespace marzenevents
