#pragma once
// A view onto a larger inner container that a drag scrolls. Without bounce the container stops at its
// edges; with bounce a drag may pull it past them (against resistance) and it springs back on release.
// A drag that starts on a button inside takes the touch over, so the button's release is cancelled.
// Children added to the view go into the inner container, in its coordinates; the view clips them.

#include "engine/scene/ClippingRectNode.h"
#include "engine/ui/Layout.h"

namespace eng::ui {

enum class ScrollDirection { Vertical, Horizontal, Both };

class ScrollView : public Widget {
public:
    // How far a drag must go before it scrolls rather than presses.
    static constexpr float kDragThreshold = 8;
    static constexpr float kBounceBackTime = 0.3f;
    // A drag past an edge moves the container this much per point, up to the share of the view.
    static constexpr float kOvershootResistance = 0.5f;
    static constexpr float kMaxOvershoot = 0.25f;

    static Ptr<ScrollView> create();

    void setDirection(ScrollDirection d) { m_direction = d; }
    ScrollDirection getDirection() const { return m_direction; }
    void setBounceEnabled(bool enabled) { m_bounce = enabled; }
    bool isBounceEnabled() const { return m_bounce; }
    void setClippingEnabled(bool enabled) { m_clip->setClippingEnabled(enabled); }
    bool isClippingEnabled() const { return m_clip->isClippingEnabled(); }

    // Never smaller than the view; a new size shows the container's top-left corner.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const { return m_inner->getContentSize(); }
    Layout* getInnerContainer() const { return m_inner.get(); }
    // Clamped to the scroll range.
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const { return m_inner->getPosition(); }
    bool isDragging() const { return m_dragging; }
    bool isBouncingBack() const;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 is the top (or left) edge, 100 the bottom (or right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(Vec2 percent);

    using Widget::addChild;
    void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    // The inner container's children, as added to the view.
    Node* getChildByName(const std::string& name) const { return m_inner->getChildByName(name); }
    Node* getChildByTag(int tag) const { return m_inner->getChildByTag(tag); }
    void removeAllChildren(bool cleanup = true) { m_inner->removeAllChildren(cleanup); }

    std::string describe() const override { return "ScrollView"; }

protected:
    ScrollView();
    void onSizeChanged() override;
    bool clipsChildren() const override { return isClippingEnabled(); }
    void onTouchPhase(TouchEventType type, Touch* touch) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    Node* childHost() override { return m_inner.get(); }
    Ptr<Widget> createCloneInstance() const override;
    void copyOwnProperties(const Widget* from) override;

private:
    struct Range {
        float minX, maxX, minY, maxY;
    };
    Range range() const;
    Vec2 clamped(Vec2 p) const;
    void handleDrag(TouchEventType type, Widget* sender, Touch* touch);
    void scrollBy(Vec2 delta);
    void startBounceBack();
    void stepBounceBack(float dt);
    void stopBounceBack();
    bool scrollsX() const { return m_direction != ScrollDirection::Vertical; }
    bool scrollsY() const { return m_direction != ScrollDirection::Horizontal; }

    Ptr<ClippingRectNode> m_clip;
    Ptr<Layout> m_inner;
    Size m_innerRequested;
    ScrollDirection m_direction = ScrollDirection::Vertical;
    bool m_bounce = false;
    bool m_dragging = false;
    Vec2 m_dragStart;
    Vec2 m_bounceFrom, m_bounceTo;
    double m_bounceElapsed = 0;
};

} // namespace eng::ui
