/*
 * Keeps a tree of nodes in drawing order, hands transform, opacity and colour down it while
 * drawing, and ties timers, actions and listeners to a node's life in the tree. A parent owns its
 * children through Ptr, while a child points back with a plain pointer. Adding to a running parent
 * enters the child at once; removal exits it, cleans it up if asked, then detaches it. Timers and
 * actions are held paused while their node is paused or not running, so the scheduling calls
 * combine both flags.
 */
#include "engine/scene/Node.h"

#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"

#include <algorithm>

namespace eng {

namespace {
// One counter serves all nodes, so arrivals stay comparable among siblings whichever parent they
// had before.
unsigned nextArrival() {
    static unsigned n = 0;
    return ++n;
}
} // namespace

Ptr<Node> Node::create() {
    return Ptr<Node>(new Node);
}

Node::Node() {
    // The registries a node leaves on destruction must outlive every node, also static ones.
    Scheduler::instance();
    ActionManager::instance();
    EventDispatcher::instance();
}

Node::~Node() {
    // A child may outlive its parent through another Ptr, so its plain back pointer is cleared
    // before it dangles.
    for (auto& c : m_children)
        c->setParent(nullptr);
    Scheduler::instance().unscheduleAll(this);
    ActionManager::instance().removeAllActionsFromTarget(this);
    EventDispatcher::instance().removeListenersFor(this);
}

// The children stay in drawing order: by z order, then by arrival. The child at `index` has just
// arrived, later than all its siblings, so it goes after every sibling of its z order or lower; one
// binary search places it, where sorting the whole list cost a frame dearly on a board of a hundred nodes.
void Node::placeChild(std::size_t index) {
    // With siblings at z 0, 0 and 5, a child at 0 lands at index 2. It is lifted out first because
    // the search needs a sorted list without the emptied pointer.
    Ptr<Node> child = std::move(m_children[index]);
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    const auto at = std::upper_bound(m_children.begin(), m_children.end(), child->m_zOrder,
                                     [](int z, const Ptr<Node>& c) { return z < c->m_zOrder; });
    m_children.insert(at, std::move(child));
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this)
        return;
    // A child has one parent at a time; to move it, remove it from the old one first.
    if (child->m_parent) {
        ENG_FAIL("child already added to another node");
        return;
    }
    child->m_zOrder = zOrder;
    child->m_arrival = nextArrival();
    // Without a tag argument, a tag set earlier stays.
    if (tag != kInvalidTag)
        child->m_tag = tag;
    child->m_parent = this;
    // Appended only to give placeChild an index. Both steps come before onEnter, so the child
    // enters with its parent and its place already set.
    m_children.emplace_back(child);
    placeChild(m_children.size() - 1);
    if (m_running)
        child->onEnter();
}

void Node::addChild(Node* child, int zOrder, const std::string& name) {
    if (!child)
        return;
    // Named before it is added, so the child's onEnter can already see the name.
    child->setName(name);
    addChild(child, zOrder);
}

void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [&](const Ptr<Node>& c) { return c.get() == child; });
    if (it == m_children.end())
        return;
    // This copy keeps the child alive through its handlers and the erase, even if the list held
    // the last other reference.
    Ptr<Node> keep = *it;
    keep->autorelease();
    if (keep->m_running)
        keep->onExit();
    if (cleanupChild)
        keep->cleanup();
    // Detached only after onExit and cleanup, so both can still reach the parent.
    keep->m_parent = nullptr;
    // Look the child up again: onExit handlers may have changed the list.
    std::erase_if(m_children, [&](const Ptr<Node>& c) { return c.get() == child; });
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* c = getChildByTag(tag))
        removeChild(c, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChild) {
    // The last child is looked up afresh each turn because handlers may change the list. The loop
    // ends only if removeChild takes the child out.
    while (!m_children.empty())
        removeChild(m_children.back().get(), cleanupChild);
}

void Node::removeFromParent(bool cleanupSelf) {
    if (m_parent)
        m_parent->removeChild(this, cleanupSelf);
}

Node* Node::getChildByTag(int tag) const {
    // Searches direct children only; among equal tags the one drawn first wins.
    for (const auto& c : m_children)
        if (c->m_tag == tag)
            return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : m_children)
        if (c->m_name == name)
            return c.get();
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this)
        return;
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [&](const Ptr<Node>& c) { return c.get() == child; });
    if (it == m_children.end())
        return;
    child->m_zOrder = zOrder;
    // A new arrival number even when z is unchanged: the child moves in front of siblings with the
    // same z.
    child->m_arrival = nextArrival();
    placeChild(static_cast<std::size_t>(it - m_children.begin()));
}

// Without a parent the value is merely stored, and a later addChild replaces it with its own
// zOrder argument.
void Node::setLocalZOrder(int z) {
    if (m_parent)
        m_parent->reorderChild(this, z);
    else
        m_zOrder = z;
}

// A child placed or reordered goes after every sibling of its z order or lower, with the newest arrival:
// the children stay sorted by z order, then arrival, and so one sort after new arrivals gives the order
// that placing them one by one would.
void Node::setLocalZOrders(const std::vector<std::pair<Node*, int>>& zOrders) {
    // Each affected parent is listed once. Giving A 1, B 0 and C 1 under one parent orders them B,
    // A, C; a node listed twice keeps its last value.
    std::vector<Node*> parents;
    for (const auto& [node, z] : zOrders) {
        if (!node)
            continue;
        node->m_zOrder = z;
        if (Node* p = node->m_parent) {
            node->m_arrival = nextArrival();
            if (std::find(parents.begin(), parents.end(), p) == parents.end())
                parents.push_back(p);
        }
    }
    for (Node* p : parents)
        std::sort(p->m_children.begin(), p->m_children.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
            // std::sort does not preserve the order of equal elements, so arrival settles equal z
            // orders.
            return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder : a->m_arrival < b->m_arrival;
        });
}

Affine Node::getNodeToParentTransform() const {
    // The product applies right to left: anchor to the origin, scale, rotate, then move. For a 100
    // by 50 node anchored at (0.5, 0.5), local (50, 25) therefore lands exactly on the position,
    // whatever the scale or rotation.
    const Vec2 anchorPts{m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    return Affine::translation(m_position.x, m_position.y) * Affine::rotationCW(m_rotation) *
           Affine::scaling(m_scaleX, m_scaleY) * Affine::translation(-anchorPts.x, -anchorPts.y);
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the innermost transform
    // first.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getNodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getNodeToWorldTransform().apply(local);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0, 0, m_contentSize.width, m_contentSize.height});
}

bool Node::isVisibleOnScreen() const {
    if (!m_running)
        return false;
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible)
            return false;
    return true;
}

void Node::onEnter() {
    // Set before the children are visited, so a child added by a handler enters through addChild;
    // the check below then keeps it from entering twice. The loop walks a copy because handlers
    // may change the list.
    m_running = true;
    for (auto& c : std::vector(m_children))
        if (!c->m_running)
            c->onEnter();
    Scheduler::instance().setPaused(this, m_paused);
    ActionManager::instance().setPaused(this, m_paused);
}

void Node::onExit() {
    // Cleared first, so a child added while this node exits is not entered.
    m_running = false;
    Scheduler::instance().setPaused(this, true);
    ActionManager::instance().setPaused(this, true);
    for (auto& c : std::vector(m_children))
        if (c->m_running)
            c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    EventDispatcher::instance().removeListenersFor(this);
    // Goes down the whole subtree, running or not.
    for (auto& c : std::vector(m_children))
        c->cleanup();
}

void Node::scheduleUpdate() {
    Scheduler::instance().scheduleUpdate(this);
    // An update scheduled before the node enters waits here; onEnter then releases it unless the
    // node was paused by hand.
    Scheduler::instance().setPaused(this, m_paused || !m_running);
}

void Node::unscheduleUpdate() {
    Scheduler::instance().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    Scheduler::instance().schedule(this, key, std::move(fn), interval, Scheduler::kRepeatForever, 0);
    Scheduler::instance().setPaused(this, m_paused || !m_running);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    // No interval and no repeats: one call after the delay.
    Scheduler::instance().schedule(this, key, std::move(fn), 0, 0, delay);
    Scheduler::instance().setPaused(this, m_paused || !m_running);
}

void Node::unschedule(const std::string& key) {
    Scheduler::instance().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    Scheduler::instance().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Scheduler::instance().isScheduled(this, key);
}

void Node::pause() {
    m_paused = true;
    Scheduler::instance().setPaused(this, true);
    ActionManager::instance().setPaused(this, true);
}

void Node::resume() {
    m_paused = false;
    // Resuming a node outside the running scene only clears its flag; the timers start when it
    // enters.
    Scheduler::instance().setPaused(this, !m_running);
    ActionManager::instance().setPaused(this, !m_running);
}

Action* Node::runAction(Ptr<Action> action) {
    // Taken before the move empties the Ptr. The caller gets a plain pointer that does not keep
    // the action alive.
    Action* raw = action.get();
    ActionManager::instance().addAction(std::move(action), this, m_paused || !m_running);
    return raw;
}

void Node::stopAllActions() {
    ActionManager::instance().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    ActionManager::instance().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    ActionManager::instance().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return ActionManager::instance().getActionByTag(tag, this);
}

void Node::addEventListener(Ptr<EventListener> listener) {
    EventDispatcher::instance().addListener(std::move(listener), this);
}

void Node::removeEventListener(EventListener* listener) {
    EventDispatcher::instance().removeListener(listener);
}

void Node::visitChildren(Renderer& r, const Affine& world, float opacity, Color3B color, bool behind) {
    // Iterates over a copy, so a child that changes the list while being visited does not
    // invalidate the loop.
    for (auto& c : std::vector(m_children)) {
        if ((c->m_zOrder < 0) != behind)
            continue;
        c->visit(r, world, opacity, color);
    }
}

void Node::visit(Renderer& r, const Affine& parentWorld, float parentOpacity, Color3B parentColor) {
    // Hiding a node hides its whole subtree.
    if (!m_visible)
        return;
    const Affine world = parentWorld * getNodeToParentTransform();
    // Opacity multiplies down the tree: 51 (0.2) under a parent at 0.5 gives 0.1.
    const float opacity = parentOpacity * (m_opacity / 255.0f);
    const Color3B color{static_cast<uint8_t>(parentColor.r * m_color.r / 255),
                        static_cast<uint8_t>(parentColor.g * m_color.g / 255),
                        static_cast<uint8_t>(parentColor.b * m_color.b / 255)};
    // Children with negative z are drawn behind the node's own picture, those at zero or above in
    // front of it.
    visitChildren(r, world, opacity, color, true);
    draw(r, world, opacity, color);
    visitChildren(r, world, opacity, color, false);
}

void Node::draw(Renderer&, const Affine&, float, Color3B) {}

} // namespace eng
