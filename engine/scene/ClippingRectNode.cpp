/*
 * Clips a node and its children to the node's own box by wrapping the ordinary visit in a pushed
 * and popped clip.
 */
#include "engine/scene/ClippingRectNode.h"

#include "engine/render/Renderer.h"

namespace eng {

Ptr<ClippingRectNode> ClippingRectNode::create(Size size) {
    Ptr<ClippingRectNode> n(new ClippingRectNode);
    n->setContentSize(size);
    return n;
}

void ClippingRectNode::visit(Renderer& r, const Affine& parentWorld, float parentOpacity,
                             Color3B parentColor) {
    if (!isVisible())
        return;
    if (!m_enabled) {
        Node::visit(r, parentWorld, parentOpacity, parentColor);
        return;
    }
    // The same product Node::visit computes for itself, so the clip follows the node's position,
    // scale and anchor.
    r.pushClip(parentWorld * getNodeToParentTransform(), getContentSize());
    Node::visit(r, parentWorld, parentOpacity, parentColor);
    r.popClip();
}

} // namespace eng
