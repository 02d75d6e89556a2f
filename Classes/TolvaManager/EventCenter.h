#pragma once
// A deferred event bus: events queue per type and reach their type's callback in the next pass, types
// in priority order. A delayed event waits, pass after pass, until its delay has run out since its first
// dispatch. Dispatches made by callbacks always wait for the next pass.

#include "TolvaManager/EventHolder.h"
#include "TolvaManager/EventType.h"
#include "TolvaManager/OrderedEventType.h"

#include <functional>
#include <map>
#include <vector>

namespace marzenevents {

class EventCenter {
public:
    using Callback = std::function<void(const Event&)>;

    EventCenter() = default;
    EventCenter(const EventCenter&) = delete;
    EventCenter& operator=(const EventCenter&) = delete;
    virtual ~EventCenter() = default;

    // Registering a type again replaces its mode, callback and priority.
    virtual void registerEventType(const EventType& t, const Callback& callback, int priority);
    // Pending events of type a suppress the pending events of type b; one pair per a.
    virtual void registerMutexEventTypes(int a, int b);
    // Unregistered types and events the type's mode refuses are dropped.
    virtual void dispatchEvent(const Event& e);
    // One pass, once per frame.
    virtual void handleEvents();

private:
    std::map<int, EventType> m_types;
    std::map<int, Callback> m_callbacks;
    std::map<int, int> m_mutexTypes;
    std::vector<OrderedEventType> m_orderList;
    EventHolderMap m_incoming;
    EventHolderMap m_delivering;
};

} // namespace marzenevents
