#pragma once

#include "engine/action/Action.h"

namespace eng {

// Runs an action a number of times back to back, restarting it from the target's state each time; the
// time split between rounds is exact, as in a sequence.
class Repeat : public ActionInterval {
public:
    static Ptr<Repeat> create(Ptr<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Ptr<Action> clone() const override;

private:
    Repeat(Ptr<FiniteTimeAction> action, unsigned times);

    Ptr<FiniteTimeAction> m_inner;
    unsigned m_times, m_done = 0;
    bool m_innerRunning = false;
};

} // namespace eng
