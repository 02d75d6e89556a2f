/*
 * Orders event types for delivery by comparing priorities, the larger one first.
 */
#include "TolvaManager/OrderedEventType.h"

namespace marzenevents {

bool sortByPriority(const OrderedEventType& a, const OrderedEventType& b) {
    return a.priority > b.priority;
}

} // namespace marzenevents
