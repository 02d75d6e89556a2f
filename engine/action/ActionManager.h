#pragma once
// Runs the actions of every node, targets in the order they first got an action, each target's actions
// in the order they were run. Actions run during a frame take their first step in the next frame.

#include "engine/action/Action.h"

#include <utility>
#include <vector>

namespace eng {

class ActionManager {
public:
    static ActionManager& instance();

    void addAction(Ptr<Action> action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    void setPaused(Node* target, bool paused);

    void update(float dt);
    void clear();

private:
    // A node that runs no action has no entry to look for.
    static bool runsNone(const Node* target);
    struct Running {
        Node* target;
        Ptr<Action> action;
        bool paused = false, dead = false;
    };
    void markDead(Running& r);
    void stepEntry(std::size_t i, float dt);
    void finishUpdate();
    std::vector<Running> m_running;
    // The frame's stepping order, kept between frames for their capacity.
    std::vector<std::pair<const Node*, std::size_t>> m_byTarget;
    std::vector<std::pair<std::size_t, std::size_t>> m_order;
    bool m_inUpdate = false;
    bool m_anyDead = false;  // an entry is marked dead and not yet erased
    int m_sharedTargets = 0; // targets running two actions or more
};

} // namespace eng
