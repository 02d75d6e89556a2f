#pragma once
// A type's place in the delivery order of a pass.

namespace marzenevents {

struct OrderedEventType {
    int type = 0;
    int priority = 0;
};

// Higher priority first; used with a stable sort so that equal priorities keep registration order.
bool sortByPriority(const OrderedEventType& a, const OrderedEventType& b);

} // namespace marzenevents
