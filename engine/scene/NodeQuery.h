#pragma once
// Looking nodes up in a tree, for tools and tests that drive the game from outside.

#include "engine/scene/Node.h"

#include <string>

namespace eng {

// Depth-first, drawing order reversed: the node drawn on top wins when several share a name.
Node* findVisibleNodeByName(Node* root, const std::string& name);
Node* findNodeByName(Node* root, const std::string& name);
// The centre of the node's box in world space.
Vec2 worldCenterOf(const Node* node);

} // namespace eng
