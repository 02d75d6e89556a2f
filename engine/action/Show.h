#pragma once

#include "engine/action/Action.h"

namespace eng {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Ptr<Show> create();
    void update(float) override;
    Ptr<Action> clone() const override;

private:
    Show() = default;
};

} // namespace eng
