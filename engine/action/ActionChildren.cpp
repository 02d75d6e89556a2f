/*
 * Vets and copies the child actions owned by composite actions, so that a parent holds no null
 * child and a cloned parent gets children of its own.
 */
#include "engine/action/ActionChildren.h"

#include "engine/action/DelayTime.h"
#include "engine/base/Log.h"

namespace eng {

Ptr<FiniteTimeAction> checkedChild(Ptr<FiniteTimeAction> child) {
    if (child)
        return child;
    ENG_FAIL("an action was given a null child action");
    return DelayTime::create(0);
}

Ptr<FiniteTimeAction> cloneChild(const Ptr<FiniteTimeAction>& child) {
    // clone() keeps the dynamic type, so a finite action clones into a finite action.
    const Ptr<Action> copy = child->clone();
    // The cast is unchecked and relies on clone() returning a finite action. The second Ptr is
    // built while copy still holds the object.
    return Ptr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(copy.get()));
}

std::vector<Ptr<FiniteTimeAction>> checkedChildren(std::vector<Ptr<FiniteTimeAction>> children) {
    for (auto& c : children)
        c = checkedChild(std::move(c));
    return children;
}

std::vector<Ptr<FiniteTimeAction>> cloneChildren(const std::vector<Ptr<FiniteTimeAction>>& children) {
    std::vector<Ptr<FiniteTimeAction>> copies;
    for (const auto& c : children)
        copies.push_back(cloneChild(c));
    return copies;
}

} // namespace eng
