#pragma once

#include "engine/action/Action.h"

#include <cstdint>

namespace eng {

// Changes the target's opacity from its value at the start to a fixed one.
class FadeTo : public ActionInterval {
public:
    static Ptr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}
    uint8_t m_start = 255, m_end;
};

} // namespace eng
