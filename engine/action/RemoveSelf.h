#pragma once

#include "engine/action/Action.h"

namespace eng {

// Takes the target out of its parent; with cleanup its actions, this one included, stop.
class RemoveSelf : public ActionInstant {
public:
    static Ptr<RemoveSelf> create(bool cleanup = true);
    void update(float) override;
    Ptr<Action> clone() const override;

private:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}
    bool m_cleanup;
};

} // namespace eng
