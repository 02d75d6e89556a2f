/*
 * Keeps the running actions in one flat list, in run order, and steps them on each update.
 * Removing an action marks its entry dead, takes it off its target's count and stops it; the entry
 * is erased later, outside the stepping loop, so indices stay valid while callbacks add and remove
 * actions. The count on each node lets lookups skip idle nodes, and m_sharedTargets tells update()
 * whether it has to group entries by target.
 */
#include "engine/action/ActionManager.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <functional>

namespace eng {

bool ActionManager::runsNone(const Node* target) {
    return !target || target->m_runningActions == 0;
}

// The caller must check that the entry is not dead yet, or the target would be counted down twice.
// A count falling from 2 to 1 means the target is no longer shared.
void ActionManager::markDead(Running& r) {
    r.dead = m_anyDead = true;
    if (--r.target->m_runningActions == 1)
        --m_sharedTargets;
    r.action->stop();
}

ActionManager& ActionManager::instance() {
    static ActionManager m;
    return m;
}

void ActionManager::addAction(Ptr<Action> action, Node* target, bool paused) {
    if (!action || !target)
        return;
    action->startWithTarget(target);
    m_running.push_back({target, std::move(action), paused});
    // Only the step from 1 to 2 makes a target shared; a third action changes nothing here.
    if (++target->m_runningActions == 2)
        ++m_sharedTargets;
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!runsNone(target))
        for (Running& r : m_running)
            if (r.target == target && !r.dead)
                markDead(r);
    // Stands outside the check above so that entries marked earlier by removeAction() are swept
    // too. During an update the erase waits for finishUpdate(), since it would shift the indices
    // being stepped.
    if (!m_inUpdate && m_anyDead) {
        std::erase_if(m_running, [](const Running& r) { return r.dead; });
        m_anyDead = false;
    }
}

void ActionManager::removeAction(Action* action) {
    for (Running& r : m_running)
        if (r.action.get() == action && !r.dead)
            markDead(r);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (runsNone(target))
        return;
    for (Running& r : m_running)
        if (r.target == target && !r.dead && r.action->getTag() == tag) {
            markDead(r);
            return;
        }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (runsNone(target))
        return nullptr;
    for (const Running& r : m_running)
        if (r.target == target && !r.dead && r.action->getTag() == tag)
            return r.action.get();
    return nullptr;
}

void ActionManager::setPaused(Node* target, bool paused) {
    if (runsNone(target))
        return;
    for (Running& r : m_running)
        if (r.target == target)
            r.paused = paused;
}

void ActionManager::update(float dt) {
    m_inUpdate = true;
    // Targets in the order of their oldest running action, each target's actions in run order. Actions
    // run while stepping are not in this order: they take their first step next frame. When no target
    // runs two actions that order is the run order itself.
    if (m_sharedTargets == 0) {
        // The size is taken once, so actions appended by callbacks wait for the next frame.
        for (std::size_t i = 0, n = m_running.size(); i < n; ++i)
            stepEntry(i, dt);
        finishUpdate();
        return;
    }
    // Grouped by a sort: a hash map node per target every frame was 8 % of a battle's simulation.
    m_byTarget.clear();
    for (std::size_t i = 0; i < m_running.size(); ++i)
        if (!m_running[i].dead)
            m_byTarget.emplace_back(m_running[i].target, i);
    // std::less gives a total order for unrelated pointers, which a plain < does not promise. Ties
    // go by index, so the first entry of each group is the target's oldest.
    std::sort(m_byTarget.begin(), m_byTarget.end(), [](const auto& a, const auto& b) {
        return std::less<const Node*>()(a.first, b.first) || (a.first == b.first && a.second < b.second);
    });
    m_order.clear(); // (target's first entry, entry)
    for (std::size_t k = 0; k < m_byTarget.size(); ++k) {
        const bool firstOfTarget = k == 0 || m_byTarget[k].first != m_byTarget[k - 1].first;
        // With entries A, B, A the pairs are (0,0) and (0,2) for A and (1,1) for B. Sorting them
        // steps 0, 2, 1 whatever the node addresses are, so the order does not vary between runs.
        m_order.emplace_back(firstOfTarget ? m_byTarget[k].second : m_order.back().first,
                             m_byTarget[k].second);
    }
    std::sort(m_order.begin(), m_order.end());
    for (const auto& [first, i] : m_order)
        stepEntry(i, dt);
    finishUpdate();
}

void ActionManager::stepEntry(std::size_t i, float dt) {
    if (m_running[i].dead || m_running[i].paused)
        return;
    // The local Ptr also keeps the action alive if the list reallocates during the step.
    Ptr<Action> action = m_running[i].action; // stepping may run callbacks that add actions
    action->step(dt);
    // Looked up by index again because a reference could dangle after an append. The action may
    // have been removed during its own step, and must not be marked twice.
    if (!m_running[i].dead && action->isDone())
        markDead(m_running[i]);
}

void ActionManager::finishUpdate() {
    m_inUpdate = false;
    if (m_anyDead) {
        std::erase_if(m_running, [](const Running& r) { return r.dead; });
        m_anyDead = false;
    }
}

void ActionManager::clear() {
    // The actions are dropped without stop(). Dead entries have already left their target's count,
    // so their targets are not touched.
    for (const Running& r : m_running)
        if (!r.dead)
            r.target->m_runningActions = 0;
    m_running.clear();
    m_anyDead = false;
    m_sharedTargets = 0;
}

} // namespace eng
