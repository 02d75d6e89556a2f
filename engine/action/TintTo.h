#pragma once

#include "engine/action/Action.h"
#include "engine/base/Color.h"

namespace eng {

// Changes the target's colour from its colour at the start to a fixed one.
class TintTo : public ActionInterval {
public:
    static Ptr<TintTo> create(float duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

private:
    TintTo(float duration, Color3B color) : ActionInterval(duration), m_end(color) {}
    Color3B m_start, m_end;
};

} // namespace eng
