#pragma once
// Listeners bound to a node. Touch listeners of nodes drawn on top hear a touch first.

#include "engine/base/Ref.h"

#include <functional>
#include <vector>

namespace eng {

class Node;
class Touch;

// Key codes as the game knows them; the back key is 6 on every host.
enum class KeyCode : int { None = 0, Back = 6, Enter = 35, Space = 59 };

class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, TouchAllAtOnce, Keyboard };
    Kind kind() const { return m_kind; }
    Node* owner() const { return m_owner; }
    void setOwner(Node* n) { m_owner = n; }
    void setEnabled(bool e) { m_enabled = e; }
    bool isEnabled() const { return m_enabled; }

protected:
    explicit EventListener(Kind k) : m_kind(k) {}

private:
    Kind m_kind;
    Node* m_owner = nullptr;
    bool m_enabled = true;
};

class TouchOneByOneListener : public EventListener {
public:
    static Ptr<TouchOneByOneListener> create() {
        return Ptr<TouchOneByOneListener>(new TouchOneByOneListener);
    }
    // Returning true claims the touch: its moves and end come to this listener.
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved, onTouchEnded, onTouchCancelled;
    void setSwallowTouches(bool s) { m_swallow = s; }
    bool isSwallowTouches() const { return m_swallow; }

private:
    TouchOneByOneListener() : EventListener(Kind::TouchOneByOne) {}
    bool m_swallow = false;
};

class TouchAllAtOnceListener : public EventListener {
public:
    static Ptr<TouchAllAtOnceListener> create() {
        return Ptr<TouchAllAtOnceListener>(new TouchAllAtOnceListener);
    }
    using Handler = std::function<void(const std::vector<Touch*>&)>;
    Handler onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;

private:
    TouchAllAtOnceListener() : EventListener(Kind::TouchAllAtOnce) {}
};

class KeyboardListener : public EventListener {
public:
    static Ptr<KeyboardListener> create() { return Ptr<KeyboardListener>(new KeyboardListener); }
    std::function<void(KeyCode)> onKeyPressed, onKeyReleased;

private:
    KeyboardListener() : EventListener(Kind::Keyboard) {}
};

} // namespace eng
