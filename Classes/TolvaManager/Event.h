#pragma once
// One deferred event, copied by value. Copies share the payload; the center drops its share when the
// event is refused, and one pass after delivery.

#include "TolvaManager/IEventData.h"

#include <memory>
#include <utility>

namespace marzenevents {

struct Event {
    Event(int type = 0, std::shared_ptr<IEventData> data = nullptr, float delay = 0)
        : type(type), data(std::move(data)), delay(delay) {}

    int type = 0;
    std::shared_ptr<IEventData> data;
    float delay = 0; // seconds; 0 or less is no delay
    int stampSec = 0;
    int stampUsec = 0;
    bool stamped = false;
};

// Stamps the time of the first dispatch, so that a re-dispatched delayed event keeps its start.
void stampEventTime(Event& e);

} // namespace marzenevents
