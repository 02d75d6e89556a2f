/*
 * Keeps the registered listeners and the touches in flight, and decides who hears each event. A
 * host's event passes the input tap first, then goes to listeners ranked by drawing order. A
 * touch's beginning settles which one-by-one listeners claim it; its moves and its end go to those
 * claims, and to the all-at-once listeners unless it was swallowed. Callbacks may remove
 * listeners, cancel touches or change scenes, so each delivery works on copies and asks live()
 * again just before calling.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/director/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

namespace {
// A node's place in drawing order, as the path from the running scene down to it. At each level a child
// at index i counts i when drawn behind its parent (z < 0) and i + 1 otherwise; the node itself ends the
// path with the count of its children drawn behind it. Of two paths, the greater is drawn later. Walking
// up from the few listeners' owners costs far less than ranking the whole tree at every touch. False
// when the node is not in the running scene.
bool drawnPath(const Node* n, const Node* scene, std::vector<std::size_t>& path) {
    // Take a scene with children A (z -1) and B (z 0), both without children. A gets {0, 0}, the
    // scene {1} and B {2, 0}, so they rank as A, scene, B. This relies on children being stored
    // with the negative z ones first.
    path.clear();
    const auto& own = n->getChildren();
    path.push_back(static_cast<std::size_t>(
        std::find_if(own.begin(), own.end(), [](const Ptr<Node>& c) { return c->getLocalZOrder() >= 0; }) -
        own.begin()));
    // n climbs along with p, so after the loop it is the topmost ancestor, which the final
    // comparison checks against the scene.
    for (const Node* p = n->getParent(); p; n = p, p = p->getParent()) {
        const auto& kids = p->getChildren();
        const auto i = static_cast<std::size_t>(
            std::find_if(kids.begin(), kids.end(), [n](const Ptr<Node>& c) { return c.get() == n; }) -
            kids.begin());
        path.push_back(n->getLocalZOrder() < 0 ? i : i + 1);
    }
    // The path was gathered from the node upwards, but comparing must start at the scene.
    std::reverse(path.begin(), path.end());
    return n == scene;
}
} // namespace

EventDispatcher& EventDispatcher::instance() {
    static EventDispatcher d;
    return d;
}

// The owner is kept as a plain pointer that live() follows, so a node's listeners must be removed
// before the node is destroyed.
void EventDispatcher::addListener(Ptr<EventListener> listener, Node* owner) {
    if (!listener || !owner)
        return;
    listener->setOwner(owner);
    m_listeners.push_back(std::move(listener));
}

// Claims are dropped along with the registration, so a touch in progress simply stops reporting to
// this listener, with no cancel call.
void EventDispatcher::removeListener(EventListener* listener) {
    std::erase_if(m_listeners, [&](const Ptr<EventListener>& l) { return l.get() == listener; });
    for (auto& [id, active] : m_touches)
        std::erase_if(active.claims,
                      [&](const Ptr<TouchOneByOneListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeListenersFor(Node* owner) {
    // Gathered first, because removeListener() erases from m_listeners and would upset a loop
    // running over it.
    std::vector<EventListener*> gone;
    for (auto& l : m_listeners)
        if (l->owner() == owner)
            gone.push_back(l.get());
    for (EventListener* l : gone)
        removeListener(l);
}

bool EventDispatcher::live(const EventListener* l) const {
    // Registration first: a claim can outlive its listener's owner (a scene replaced from a touch began),
    // and only a registered listener's owner is known to be alive.
    const auto registered = [&](const Ptr<EventListener>& p) { return p.get() == l; };
    if (std::none_of(m_listeners.begin(), m_listeners.end(), registered))
        return false;
    const Node* o = l->owner();
    return l->isEnabled() && o && o->isRunning() && !o->isPaused();
}

// Builds a fresh ranking at every call, so changes in z order, visibility or the tree count from
// the next event on.
std::vector<Ptr<EventListener>> EventDispatcher::orderedListeners(EventListener::Kind kind) const {
    struct Ranked {
        std::vector<std::size_t> path;
        int added;
        Ptr<EventListener> listener;
    };
    const Scene* scene = Director::instance().getRunningScene();
    std::vector<Ranked> ranked;
    int added = 0;
    for (const auto& l : m_listeners) {
        if (l->kind() != kind || !scene || !live(l.get()))
            continue;
        // A listener inside an invisible subtree is not reachable.
        bool visible = true;
        for (const Node* n = l->owner(); n; n = n->getParent())
            visible = visible && n->isVisible();
        Ranked r{{}, added, l};
        if (!visible || !drawnPath(l->owner(), scene, r.path))
            continue;
        // Counts only the ranked listeners, which still keeps their order of registration for the
        // tie-break.
        ++added;
        ranked.push_back(std::move(r));
    }
    // Drawn last hears first; of one node's listeners, the later added.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.path != b.path ? a.path > b.path : a.added > b.added;
    });
    // The result holds its own references, so a listener removed by a callback stays alive until
    // the round is over.
    std::vector<Ptr<EventListener>> out;
    out.reserve(ranked.size());
    for (Ranked& r : ranked)
        out.push_back(std::move(r.listener));
    return out;
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    if (m_tap && !m_tap({InputEvent::Type::TouchBegan, id, location}))
        return;
    // A second start for an id already in flight cancels the old touch first, so its claimants are
    // not left waiting for an end.
    if (m_touches.count(id))
        finish(id, {}, true);
    Active active;
    active.touch = make<Touch>(id, location);
    for (auto& l : orderedListeners(EventListener::Kind::TouchOneByOne)) {
        auto* one = static_cast<TouchOneByOneListener*>(l.get());
        // Checked again because an earlier callback in this round may have removed or disabled
        // this listener, or paused its owner.
        if (!live(one) || !one->onTouchBegan)
            continue;
        if (one->onTouchBegan(active.touch.get())) {
            active.claims.emplace_back(one);
            if (one->isSwallowTouches()) {
                // Breaking off hides the touch from one-by-one listeners further down; the flag
                // does the same for the all-at-once ones, now and for later moves. Listeners that
                // claimed it earlier keep their claim.
                active.swallowed = true;
                break;
            }
        }
    }
    // Copied out before the move, since a callback below may finish this touch and erase its
    // entry.
    Ptr<Touch> touch = active.touch;
    const bool swallowed = active.swallowed;
    m_touches[id] = std::move(active);
    if (!swallowed)
        for (auto& l : orderedListeners(EventListener::Kind::TouchAllAtOnce)) {
            auto* all = static_cast<TouchAllAtOnceListener*>(l.get());
            if (live(all) && all->onTouchesBegan)
                all->onTouchesBegan({touch.get()});
        }
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    if (m_tap && !m_tap({InputEvent::Type::TouchMoved, id, location}))
        return;
    // A move for an unknown id, such as one cancelled when the app went to the background, is
    // ignored.
    auto it = m_touches.find(id);
    if (it == m_touches.end())
        return;
    Ptr<Touch> touch = it->second.touch;
    touch->moveTo(location);
    const bool swallowed = it->second.swallowed;
    // Loops over a copy of the claims, because a callback can remove a listener, which erases from
    // the stored ones.
    for (auto& one : std::vector(it->second.claims))
        if (live(one.get()) && one->onTouchMoved)
            one->onTouchMoved(touch.get());
    if (!swallowed)
        for (auto& l : orderedListeners(EventListener::Kind::TouchAllAtOnce)) {
            auto* all = static_cast<TouchAllAtOnceListener*>(l.get());
            if (live(all) && all->onTouchesMoved)
                all->onTouchesMoved({touch.get()});
        }
}

// Shared ending for lifted and cancelled touches. A cancelled touch keeps its last position, and
// the location passed in is ignored.
void EventDispatcher::finish(int id, Vec2 location, bool cancelled) {
    auto it = m_touches.find(id);
    if (it == m_touches.end())
        return;
    // The entry leaves the map before any callback runs, so a callback that cancels all touches
    // cannot finish this one twice.
    Active active = std::move(it->second);
    m_touches.erase(it);
    if (!cancelled)
        active.touch->moveTo(location);
    Touch* touch = active.touch.get();
    for (auto& one : active.claims) {
        if (!live(one.get()))
            continue;
        auto& fn = cancelled ? one->onTouchCancelled : one->onTouchEnded;
        if (fn)
            fn(touch);
    }
    if (!active.swallowed)
        for (auto& l : orderedListeners(EventListener::Kind::TouchAllAtOnce)) {
            auto* all = static_cast<TouchAllAtOnceListener*>(l.get());
            auto& fn = cancelled ? all->onTouchesCancelled : all->onTouchesEnded;
            if (live(all) && fn)
                fn({touch});
        }
}

void EventDispatcher::touchEnded(int id, Vec2 location) {
    if (m_tap && !m_tap({InputEvent::Type::TouchEnded, id, location}))
        return;
    finish(id, location, false);
}

void EventDispatcher::touchCancelled(int id) {
    if (m_tap && !m_tap({InputEvent::Type::TouchCancelled, id, {}}))
        return;
    finish(id, {}, true);
}

void EventDispatcher::cancelAllTouches() {
    // Takes the first entry afresh each time, as finish() erases it and its callbacks may change
    // the map.
    while (!m_touches.empty())
        finish(m_touches.begin()->first, {}, true);
}

// Keys are neither claimed nor swallowed: each live keyboard listener with a handler hears them,
// topmost first.
void EventDispatcher::keyPressed(KeyCode code) {
    if (m_tap && !m_tap({InputEvent::Type::KeyPressed, 0, {}, code}))
        return;
    for (auto& l : orderedListeners(EventListener::Kind::Keyboard)) {
        auto* k = static_cast<KeyboardListener*>(l.get());
        if (live(k) && k->onKeyPressed)
            k->onKeyPressed(code);
    }
}

void EventDispatcher::keyReleased(KeyCode code) {
    if (m_tap && !m_tap({InputEvent::Type::KeyReleased, 0, {}, code}))
        return;
    for (auto& l : orderedListeners(EventListener::Kind::Keyboard)) {
        auto* k = static_cast<KeyboardListener*>(l.get());
        if (live(k) && k->onKeyReleased)
            k->onKeyReleased(code);
    }
}

// Drops touches without any cancel callbacks; cancelAllTouches() is the one that tells listeners.
void EventDispatcher::clear() {
    m_touches.clear();
    m_listeners.clear();
}

} // namespace eng
