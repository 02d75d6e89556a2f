/*
 * Wraps a function as an instant action; clones get their own copy of the function object.
 */
#include "engine/action/CallFunc.h"

namespace eng {

Ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return Ptr<CallFunc>(new CallFunc(std::move(fn)));
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw, so an empty one does nothing.
    if (m_fn)
        m_fn();
}

Ptr<Action> CallFunc::clone() const {
    return create(m_fn);
}

} // namespace eng
