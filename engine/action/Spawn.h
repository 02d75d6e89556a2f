#pragma once

#include "engine/action/Action.h"

#include <vector>

namespace eng {

// Runs actions side by side on the target, all started together; it lasts as long as the longest.
// Each step updates the children in the order given.
class Spawn : public ActionInterval {
public:
    static Ptr<Spawn> create(std::vector<Ptr<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Ptr<Action> clone() const override;

private:
    explicit Spawn(std::vector<Ptr<FiniteTimeAction>> actions);

    std::vector<Ptr<FiniteTimeAction>> m_actions;
    std::vector<bool> m_running; // stop() clears them all, so a stop from inside a child ends the step
};

} // namespace eng
