/*
 * Splits the clock's microseconds into whole seconds and a remainder: 2500000 becomes 2 and
 * 500000.
 */
#include "TolvaManager/Event.h"

#include "engine/base/Clock.h"

namespace marzenevents {

void stampEventTime(Event& e) {
    if (e.stamped)
        return;
    const int64_t micros = eng::Clock::instance().nowMicros();
    e.stampSec = static_cast<int>(micros / 1000000);
    e.stampUsec = static_cast<int>(micros % 1000000);
    e.stamped = true;
}

} // namespace marzenevents
