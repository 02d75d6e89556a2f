#pragma once
// The scene-graph node: a tree of children ordered by z, with tags, names, a local transform, visibility,
// opacity and colour that cascade to the children, and hooks into the scheduler, actions and input.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Action;
class EventListener;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static Ptr<Node> create();

    // Tree.
    virtual void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag);
    void addChild(Node* child, int zOrder, const std::string& name);
    // A removed child stays alive until the end of the frame even if nothing else holds it, so a node
    // may remove itself from inside its own callback.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Ptr<Node>>& getChildren() const { return m_children; }
    Node* getParent() const { return m_parent; }
    void reorderChild(Node* child, int zOrder);
    void setLocalZOrder(int z);
    // The same as setLocalZOrder on each node in turn, with each parent's children sorted once at the end.
    static void setLocalZOrders(const std::vector<std::pair<Node*, int>>& zOrders);
    int getLocalZOrder() const { return m_zOrder; }

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    void setUserData(int value) { m_userData = value; }
    int getUserData() const { return m_userData; }
    // Class name used by tools (the driver's dump and "expect scene").
    virtual std::string describe() const { return "Node"; }

    // Transform.
    void setPosition(Vec2 p) { m_position = p; }
    void setPosition(float x, float y) { m_position = {x, y}; }
    Vec2 getPosition() const { return m_position; }
    void setPositionX(float x) { m_position.x = x; }
    void setPositionY(float y) { m_position.y = y; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setAnchorPoint(Vec2 a) { m_anchor = a; }
    Vec2 getAnchorPoint() const { return m_anchor; }
    virtual void setContentSize(Size s) { m_contentSize = s; }
    Size getContentSize() const { return m_contentSize; }
    void setScale(float s) { m_scaleX = m_scaleY = s; }
    void setScale(float sx, float sy) { m_scaleX = sx, m_scaleY = sy; }
    void setScaleX(float s) { m_scaleX = s; }
    void setScaleY(float s) { m_scaleY = s; }
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setRotation(float degrees) { m_rotation = degrees; }
    float getRotation() const { return m_rotation; }

    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Rect getBoundingBox() const; // in the parent's space

    // Look.
    virtual void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    bool isVisibleOnScreen() const; // this node and every ancestor are visible and the node is running
    void setOpacity(uint8_t o) { m_opacity = o; }
    uint8_t getOpacity() const { return m_opacity; }
    void setColor(Color3B c) { m_color = c; }
    Color3B getColor() const { return m_color; }

    // Lifecycle: a node is running while it is in the running scene's tree.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops the node's timers, actions and listeners for good (on removal with cleanup).
    virtual void cleanup();

    // Scheduling. Timers are keyed per node; scheduling a key again replaces it.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // The updates the scheduler skipped for this node (see Scheduler::skipUpdates), handed over when its
    // entry goes: the node counts them as if they had been called.
    virtual void takeSkippedUpdates(int frames) {}
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pauses timers, actions and listeners of this node only.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    // Actions.
    Action* runAction(Ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const { return m_runningActions; }

    // Input listeners bound to this node; they are removed with it.
    void addEventListener(Ptr<EventListener> listener);
    void removeEventListener(EventListener* listener);

    // Drawing.
    virtual void visit(Renderer& r, const Affine& parentWorld, float parentOpacity, Color3B parentColor);
    virtual void draw(Renderer& r, const Affine& world, float opacity, Color3B color);

    ~Node() override;

protected:
    Node();
    void placeChild(std::size_t index);
    void setParent(Node* p) { m_parent = p; }
    void visitChildren(Renderer& r, const Affine& world, float opacity, Color3B color, bool behind);

private:
    std::vector<Ptr<Node>> m_children;
    Node* m_parent = nullptr;
    int m_zOrder = 0;
    unsigned m_arrival = 0;
    bool m_childrenDirty = false;
    int m_tag = kInvalidTag;
    int m_userData = 0;
    std::string m_name;

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1, m_rotation = 0;
    bool m_visible = true;
    uint8_t m_opacity = 255;
    Color3B m_color = Color3B::white();

    bool m_running = false;
    bool m_paused = false;
    // Whether the scheduler has ever held an update or a timer for this node, where it last put its update,
    // and how many running actions the action manager holds for it. Most nodes never get one, and they
    // need not be looked for in those lists each time they enter, leave or go.
    bool m_everUpdated = false;
    bool m_everTimed = false;
    mutable std::size_t m_updateSlot = 0;
    int m_runningActions = 0;
    friend class Scheduler;
    friend class ActionManager;
};

} // namespace eng
