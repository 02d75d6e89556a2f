#pragma once

#include "engine/action/Action.h"

namespace eng {

// Runs an action over and over until stopped. Each round ends at the step where its duration has
// passed and the rest of that step goes into the next round, so rounds never drift against the clock.
class RepeatForever : public Action {
public:
    static Ptr<RepeatForever> create(Ptr<FiniteTimeAction> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    // An endless action has no overall progress; it only moves through step().
    void update(float) override {}
    Ptr<Action> clone() const override;

private:
    explicit RepeatForever(Ptr<FiniteTimeAction> action) : m_inner(std::move(action)) {}

    Ptr<FiniteTimeAction> m_inner;
    double m_time = 0; // into the current round; may sit a hair below zero after a wrap
};

} // namespace eng
