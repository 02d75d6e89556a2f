#pragma once
// Delivers touches and keys to the listeners of running, unpaused, visible nodes. Touch order follows
// drawing: the node drawn last (on top) hears first; a swallowing listener that claims a touch hides it
// from the listeners below. Touch-all-at-once listeners hear the touches nobody swallowed.

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

#include <functional>
#include <map>
#include <vector>

namespace eng {

class Node;

// One touch or key as a host delivers it.
struct InputEvent {
    enum class Type { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
    Type type = Type::TouchBegan;
    int id = 0;
    Vec2 location;
    KeyCode key = KeyCode::None;
};

class EventDispatcher {
public:
    static EventDispatcher& instance();

    void addListener(Ptr<EventListener> listener, Node* owner);
    void removeListener(EventListener* listener);
    void removeListenersFor(Node* owner);
    std::size_t listenerCount() const { return m_listeners.size(); }

    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id);
    void keyPressed(KeyCode code);
    void keyReleased(KeyCode code);
    // Ends every touch in flight as cancelled (scene change, app to the background).
    void cancelAllTouches();
    bool hasTouch(int id) const { return m_touches.count(id) != 0; }

    void clear();

    // Sees each touch and key a host delivers before any listener does, and may drop it by answering
    // false (a replay shuts live input out). The touches the dispatcher cancels itself pass by it. It
    // outlives clear(): it belongs to the program, not to a scene.
    using InputTap = std::function<bool(const InputEvent&)>;
    void setInputTap(InputTap tap) { m_tap = std::move(tap); }

private:
    struct Active {
        Ptr<Touch> touch;
        std::vector<Ptr<TouchOneByOneListener>> claims;
        bool swallowed = false;
    };
    std::vector<Ptr<EventListener>> orderedListeners(EventListener::Kind kind) const;
    bool live(const EventListener* l) const;
    void finish(int id, Vec2 location, bool cancelled);

    std::vector<Ptr<EventListener>> m_listeners;
    std::map<int, Active> m_touches;
    InputTap m_tap;
};

} // namespace eng
