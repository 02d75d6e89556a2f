#pragma once

#include "engine/action/Action.h"

namespace eng {

// Lets time pass; in a sequence it holds back what follows.
class DelayTime : public ActionInterval {
public:
    static Ptr<DelayTime> create(float duration);
    void update(float) override {}
    Ptr<Action> clone() const override;

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

} // namespace eng
