#pragma once
// A registered event type and how its pending events queue up.

namespace marzenevents {

// Queueing modes: 1 and 2 keep the first pending event, 3 the last, 4 all; any other drops them all.
struct EventType {
    int id = 0;
    int mode = 0;
};

} // namespace marzenevents
