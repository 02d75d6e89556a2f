#pragma once
// Delivers touches and keys to the listeners of running, unpaused, visible nodes. Touch order follows
// drawing: the node drawn last (on top) hears first; a swallowing listener that claims a touch hides it
// from the listeners below. Touch-all-at-once listeners hear the touches nobody swallowed.

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

#include <map>
#include <vector>

namespace eng {

class Node;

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
};

} // namespace eng
