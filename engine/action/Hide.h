#pragma once

#include "engine/action/Action.h"

namespace eng {

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Ptr<Hide> create();
    void update(float) override;
    Ptr<Action> clone() const override;

private:
    Hide() = default;
};

} // namespace eng
