#pragma once

#include "engine/action/Action.h"

#include <functional>

namespace eng {

// Calls a function once. The function may remove the target or stop its actions: the actions around
// it notice that they were stopped and go no further.
class CallFunc : public ActionInstant {
public:
    static Ptr<CallFunc> create(std::function<void()> fn);
    void update(float) override;
    Ptr<Action> clone() const override;

private:
    explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}
    std::function<void()> m_fn;
};

} // namespace eng
