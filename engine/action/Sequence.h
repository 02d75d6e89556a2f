#pragma once

#include "engine/action/Action.h"

#include <vector>

namespace eng {

// Runs actions one after another on the target. Time is split exactly: a child that starts at time s
// and lasts d ends at the step where s + d has passed, and the time left over goes on to the next
// child in the same step, so instant children at the same time all run in that step, in order.
// Time only moves forward through the children: a finished child is not wound back.
class Sequence : public ActionInterval {
public:
    static Ptr<Sequence> create(std::vector<Ptr<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Ptr<Action> clone() const override;

private:
    explicit Sequence(std::vector<Ptr<FiniteTimeAction>> actions);

    std::vector<Ptr<FiniteTimeAction>> m_actions;
    std::vector<double> m_starts;
    std::size_t m_current = 0;
    bool m_currentStarted = false;
};

} // namespace eng
