#pragma once
// Helpers for the actions built from other actions (sequences, spawns, repeats, eases).

#include "engine/action/Action.h"

#include <vector>

namespace eng {

// A missing child is reported and stands in as a zero-length delay, so the parent still runs.
Ptr<FiniteTimeAction> checkedChild(Ptr<FiniteTimeAction> child);
Ptr<FiniteTimeAction> cloneChild(const Ptr<FiniteTimeAction>& child);
std::vector<Ptr<FiniteTimeAction>> checkedChildren(std::vector<Ptr<FiniteTimeAction>> children);
std::vector<Ptr<FiniteTimeAction>> cloneChildren(const std::vector<Ptr<FiniteTimeAction>>& children);

} // namespace eng
