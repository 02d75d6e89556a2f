#include "engine/input/EventDispatcher.h"

#include "engine/director/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <unordered_map>

namespace eng {

namespace {
// Gives the nodes already in `order` their place in drawing order (every visible node counts); invisible
// subtrees are left out, as they cannot be touched. Only listeners' owners are kept: a whole tree in a
// hash map at every touch was most of a touch's cost.
void rank(const Node* n, std::unordered_map<const Node*, int>& order, int& next) {
    if (!n->isVisible())
        return;
    const auto& kids = n->getChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
        rank(kids[i].get(), order, next);
    if (auto it = order.find(n); it != order.end())
        it->second = next;
    ++next;
    for (; i < kids.size(); ++i)
        rank(kids[i].get(), order, next);
}
} // namespace

EventDispatcher& EventDispatcher::instance() {
    static EventDispatcher d;
    return d;
}

void EventDispatcher::addListener(Ptr<EventListener> listener, Node* owner) {
    if (!listener || !owner)
        return;
    listener->setOwner(owner);
    m_listeners.push_back(std::move(listener));
}

void EventDispatcher::removeListener(EventListener* listener) {
    std::erase_if(m_listeners, [&](const Ptr<EventListener>& l) { return l.get() == listener; });
    for (auto& [id, active] : m_touches)
        std::erase_if(active.claims,
                      [&](const Ptr<TouchOneByOneListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeListenersFor(Node* owner) {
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

std::vector<Ptr<EventListener>> EventDispatcher::orderedListeners(EventListener::Kind kind) const {
    std::unordered_map<const Node*, int> order; // -1: not reached from the running scene
    for (const auto& l : m_listeners)
        if (l->kind() == kind)
            order.emplace(l->owner(), -1);
    if (order.empty())
        return {}; // most touches have no listener of a kind: the tree walk is not needed for them
    int next = 0;
    if (Scene* scene = Director::instance().getRunningScene())
        rank(scene, order, next);
    std::vector<std::pair<int, Ptr<EventListener>>> ranked;
    int added = 0;
    for (const auto& l : m_listeners) {
        if (l->kind() != kind || !live(l.get()))
            continue;
        // A listener inside an invisible subtree is not reachable.
        bool visible = true;
        for (const Node* n = l->owner(); n; n = n->getParent())
            visible = visible && n->isVisible();
        auto it = order.find(l->owner());
        if (!visible || it->second < 0)
            continue;
        // Later-added listeners of one node hear first, like later-drawn nodes.
        ranked.emplace_back(it->second * 1000 + (added++ % 1000), l);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Ptr<EventListener>> out;
    for (auto& [r, l] : ranked)
        out.push_back(l);
    return out;
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    if (m_tap && !m_tap({InputEvent::Type::TouchBegan, id, location}))
        return;
    if (m_touches.count(id))
        finish(id, {}, true);
    Active active;
    active.touch = make<Touch>(id, location);
    for (auto& l : orderedListeners(EventListener::Kind::TouchOneByOne)) {
        auto* one = static_cast<TouchOneByOneListener*>(l.get());
        if (!live(one) || !one->onTouchBegan)
            continue;
        if (one->onTouchBegan(active.touch.get())) {
            active.claims.emplace_back(one);
            if (one->isSwallowTouches()) {
                active.swallowed = true;
                break;
            }
        }
    }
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
    auto it = m_touches.find(id);
    if (it == m_touches.end())
        return;
    Ptr<Touch> touch = it->second.touch;
    touch->moveTo(location);
    const bool swallowed = it->second.swallowed;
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

void EventDispatcher::finish(int id, Vec2 location, bool cancelled) {
    auto it = m_touches.find(id);
    if (it == m_touches.end())
        return;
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
    while (!m_touches.empty())
        finish(m_touches.begin()->first, {}, true);
}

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

void EventDispatcher::clear() {
    m_touches.clear();
    m_listeners.clear();
}

} // namespace eng
