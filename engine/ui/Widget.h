#pragma once
// The base of every UI element: a node that can be touched as a whole box, with the press phases a
// button needs (a press that leaves the box and is released outside is cancelled), enabled and bright
// states, and a deep clone for list rows built from one template.

#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

#include <functional>

namespace eng {
class Touch;
}

namespace eng::ui {

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;

    static Ptr<Widget> create();

    // Only enabled, touch-enabled widgets that are visible on screen claim a touch.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Disabling also dims the widget (bright off); setBright afterwards can change that.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setBright(bool bright);
    bool isBright() const { return m_bright; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallow; }
    void addTouchEventListener(TouchCallback callback) { m_callback = std::move(callback); }

    // The current press stops counting: the widget shows released and the release reports CANCELED.
    void cancelPress();
    Vec2 getTouchBeganPosition() const { return m_touchBegan; }
    Vec2 getTouchMovePosition() const { return m_touchMoved; }
    Vec2 getTouchEndPosition() const { return m_touchEnded; }

    // The box (0, 0, content size) in the widget's own space contains the world point.
    virtual bool hitTest(Vec2 world) const;
    bool isClippingParentContainsPoint(Vec2 world) const;
    bool isAncestorsEnabled() const;

    // A size given from outside: pictures stretch to it instead of setting it.
    void setContentSize(Size size) override;
    bool hasCustomSize() const { return m_customSize; }

    // A deep copy of this widget and its widget descendants; touch callbacks are not copied.
    Ptr<Widget> clone() const;

    std::string describe() const override { return "Widget"; }
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    enum class DisplayState { Normal, Pressed, Disabled };

    Widget();
    DisplayState displayState() const;
    virtual void onDisplayStateChanged() {}
    virtual void onSizeChanged() {}
    // The size of the widget's picture or text, kept until a size is given from outside.
    void adaptSize(Size natural);
    virtual bool clipsChildren() const { return false; }
    // Touch phases of this widget's own presses, and of every descendant's (so a scroll view can take a
    // drag over from a button inside it).
    virtual void onTouchPhase(TouchEventType type, Touch* touch) {}
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {}

    virtual Ptr<Widget> createCloneInstance() const;
    virtual void copyOwnProperties(const Widget* from) {}
    // Where children added to this widget live (a scroll view's inner container).
    virtual Node* childHost() { return this; }
    const Node* childHost() const { return const_cast<Widget*>(this)->childHost(); }

private:
    void copyProperties(const Widget* from);
    void listen();
    void stopListening();
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchFinished(Touch* touch, bool cancelled);
    void report(TouchEventType type, Touch* touch);

    Ptr<TouchOneByOneListener> m_listener;
    TouchCallback m_callback;
    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    bool m_swallow = true;
    bool m_pressing = false; // the press that began here still counts
    bool m_customSize = false;
    Vec2 m_touchBegan, m_touchMoved, m_touchEnded;
};

} // namespace eng::ui
