/*
 * Searches a node tree by name from the topmost child down and finds the world position of a
 * node's centre.
 */
#include "engine/scene/NodeQuery.h"

namespace eng {

namespace {
Node* search(Node* n, const std::string& name, bool visibleOnly) {
    // A hidden node rules out its whole subtree; ancestors of the root are not checked.
    if (!n || (visibleOnly && !n->isVisible()))
        return nullptr;
    const auto& kids = n->getChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Node* hit = search(it->get(), name, visibleOnly))
            return hit;
    // The node itself is tried after its children, so a matching descendant wins.
    return n->getName() == name ? n : nullptr;
}
} // namespace

Node* findVisibleNodeByName(Node* root, const std::string& name) {
    return search(root, name, true);
}

Node* findNodeByName(Node* root, const std::string& name) {
    return search(root, name, false);
}

Vec2 worldCenterOf(const Node* node) {
    const Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

} // namespace eng
