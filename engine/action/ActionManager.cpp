#include "engine/action/ActionManager.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <functional>

namespace eng {

bool ActionManager::neverRan(const Node* target) {
    return !target || !target->m_everRanAction;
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
    target->m_everRanAction = true;
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!neverRan(target))
        for (Running& r : m_running)
            if (r.target == target && !r.dead) {
                r.dead = true;
                m_anyDead = true;
                r.action->stop();
            }
    if (!m_inUpdate && m_anyDead) {
        std::erase_if(m_running, [](const Running& r) { return r.dead; });
        m_anyDead = false;
    }
}

void ActionManager::removeAction(Action* action) {
    for (Running& r : m_running)
        if (r.action.get() == action && !r.dead) {
            r.dead = true;
            m_anyDead = true;
            r.action->stop();
        }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (neverRan(target))
        return;
    for (Running& r : m_running)
        if (r.target == target && !r.dead && r.action->getTag() == tag) {
            r.dead = true;
            m_anyDead = true;
            r.action->stop();
            return;
        }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (neverRan(target))
        return nullptr;
    for (const Running& r : m_running)
        if (r.target == target && !r.dead && r.action->getTag() == tag)
            return r.action.get();
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    if (neverRan(target))
        return 0;
    return static_cast<int>(std::count_if(m_running.begin(), m_running.end(),
                                          [&](const Running& r) { return r.target == target && !r.dead; }));
}

void ActionManager::setPaused(Node* target, bool paused) {
    if (neverRan(target))
        return;
    for (Running& r : m_running)
        if (r.target == target)
            r.paused = paused;
}

void ActionManager::update(float dt) {
    m_inUpdate = true;
    // Targets in the order of their oldest running action, each target's actions in run order. Actions
    // run while stepping are not in this list: they take their first step next frame. Grouped by a sort:
    // a hash map node per target every frame was 8 % of a battle's simulation. When no target runs two
    // actions that order is the run order itself.
    m_byTarget.clear();
    m_order.clear();
    for (std::size_t i = 0; i < m_running.size(); ++i)
        if (!m_running[i].dead) {
            m_byTarget.emplace_back(m_running[i].target, i);
            m_order.emplace_back(i, i);
        }
    std::sort(m_byTarget.begin(), m_byTarget.end(), [](const auto& a, const auto& b) {
        return std::less<const Node*>()(a.first, b.first) || (a.first == b.first && a.second < b.second);
    });
    const bool shared = std::adjacent_find(m_byTarget.begin(), m_byTarget.end(),
                                           [](const auto& a, const auto& b) { return a.first == b.first; }) !=
                        m_byTarget.end();
    if (shared) {
        m_order.clear(); // (target's first entry, entry)
        for (std::size_t k = 0; k < m_byTarget.size(); ++k) {
            const bool firstOfTarget = k == 0 || m_byTarget[k].first != m_byTarget[k - 1].first;
            m_order.emplace_back(firstOfTarget ? m_byTarget[k].second : m_order.back().first,
                                 m_byTarget[k].second);
        }
        std::sort(m_order.begin(), m_order.end());
    }
    for (const auto& [first, i] : m_order) {
        if (m_running[i].dead || m_running[i].paused)
            continue;
        Ptr<Action> action = m_running[i].action; // stepping may run callbacks that add actions
        action->step(dt);
        if (!m_running[i].dead && action->isDone()) {
            m_running[i].dead = m_anyDead = true;
            action->stop();
        }
    }
    m_inUpdate = false;
    if (m_anyDead) {
        std::erase_if(m_running, [](const Running& r) { return r.dead; });
        m_anyDead = false;
    }
}

void ActionManager::clear() {
    m_running.clear();
    m_anyDead = false;
}

} // namespace eng
