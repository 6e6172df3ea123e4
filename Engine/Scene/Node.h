#pragma once

#include "Base/Ref.h"
#include "Base/Types.h"
#include "Events/Scheduler.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Canvas;

// A scene-graph node. Owned by its parent (which holds one reference); destroyed at its last release.
//
// Promises:
// - Children are kept sorted by local z, ties by insertion order; changing a child's z re-sorts at once
//   and keeps its place of arrival among siblings of equal z.
// - onEnter/onExit run exactly once per entry and exit; adding a child to a running node makes it enter
//   inside the add call. Actions, timers and node-bound listeners of nodes off the stage are paused.
// - Removal with clean-up stops the subtree's actions, timers and listeners; removal without clean-up
//   keeps them paused until the node enters again.
// - A node may remove itself or an ancestor from inside its own callbacks: whoever calls them holds
//   the node and its ancestors (NodeBranchHold) until they return, so the form or scene removed from
//   inside a button's handler or an action step is destroyed only after that handler or step.
// - Opacity and colour getters return the node's own values; the displayed values multiply in the
//   parent's displayed value only where the parent cascades. Plain nodes do not cascade by default.
// - Transforms are exact; a singular transform (a zero scale) makes every hit test miss.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    ENGINE_CREATE_FUNC(Node)
    virtual bool init();
    ~Node() override;

    // --- identity
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    // Three extra fields the game keeps on every node: a text tag, an integer and a second text tag.
    const std::string& getTagData() const { return _tagData; }
    void setTagData(const std::string& text) { _tagData = text; }
    int getTagInt() const { return _tagInt; }
    void setTagInt(int value) { _tagInt = value; }
    const std::string& getTagData2() const { return _tagData2; }
    void setTagData2(const std::string& text) { _tagData2 = text; }

    // --- hierarchy
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return _parent; }
    const std::vector<Node*>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    // Depth-first pre-order search through every node kind, this node first.
    Node* findNodeByName(const std::string& name);
    bool isAncestorOf(const Node* node) const;

    // Removing a node that has no parent (or is not a child of this node) logs and changes nothing.
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // --- z-order
    int getLocalZOrder() const { return _localZOrder; }
    virtual void setLocalZOrder(int z);
    std::uint64_t getOrderOfArrival() const { return _orderOfArrival; }

    // --- stage
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return _running; }
    // Stops actions and timers and removes node-bound listeners of this node and its subtree.
    virtual void cleanup();
    void pause();
    void resume();

    // --- geometry
    const Vec2& getPosition() const { return _position; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual void setAnchorPoint(const Vec2& anchor);
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes: the position is the lower-left corner; the anchor only sets the pivot.
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    void setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }
    const Size& getContentSize() const { return _contentSize; }
    virtual void setContentSize(const Size& size);
    float getScale() const;
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getRotation() const { return _rotation; }
    virtual void setRotation(float degrees);

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // World point in this node's space; empty when the transform is singular (a zero scale).
    std::optional<Vec2> tryConvertToNodeSpace(const Vec2& worldPoint) const;
    // As above, the origin when singular: use tryConvertToNodeSpace for hit tests.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The axis-aligned box of the content rectangle, in the parent's space and in world space.
    Rect getBoundingBox() const;
    Rect getBoundingBoxInWorld() const;
    // True when the world point lies inside the content rectangle (edges included).
    bool hitTestContent(const Vec2& worldPoint) const;
    // True when this node cuts its children off at the world point (clipping panels and nodes).
    virtual bool clipsChildrenAt(const Vec2&) const { return false; }
    // True when some ancestor cuts this node off at the world point: hit tests miss there.
    bool isClippedByAncestorsAt(const Vec2& worldPoint) const;

    // --- look
    bool isVisible() const { return _visible; }
    virtual void setVisible(bool visible) { _visible = visible; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    std::uint8_t getOpacity() const { return _opacity; }
    virtual void setOpacity(std::uint8_t opacity) { _opacity = opacity; }
    std::uint8_t getDisplayedOpacity() const;
    const Color3B& getColor() const { return _color; }
    virtual void setColor(const Color3B& color) { _color = color; }
    Color3B getDisplayedColor() const;
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- timers (keyed per node; a repeated key replaces the pending timer)
    void scheduleOnce(const SchedulerCallback& callback, float delay, const std::string& key);
    void schedule(const SchedulerCallback& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // The per-frame update after actions (skeletons, particles), for nodes that switched it on with
    // enableFrameUpdate: it runs only while the node is on the stage.
    virtual void update(float) {}

    // --- drawing: the renderer walks visible nodes in draw order and asks each of these
    // What the node itself shows, in its own space; `transform` maps that space onto the target.
    virtual void draw(Canvas&, const AffineTransform&) const {}
    // Clipping nodes and panels push the clip that cuts their subtree (themselves included) and
    // return true; the walk pops it after the subtree.
    virtual bool pushClip(Canvas&, const AffineTransform&) const { return false; }

    // Draw-order walk: children with z < 0, this node, then the rest. Skips nothing (the caller
    // decides about visibility). The visitor must not add, remove or reorder nodes.
    void visitInDrawOrder(const std::function<void(Node*)>& visitor);
    // One level of that walk, for walkers of their own (the renderer): `child` for each child with
    // z < 0, then `self`, then `child` for the rest.
    template <typename Child, typename Self> void visitChildrenAroundSelf(Child&& child, Self&& self) const {
        [[maybe_unused]] const TreeWalk walking;
        std::size_t i = 0;
        for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
            child(_children[i]);
        self();
        for (; i < _children.size(); ++i)
            child(_children[i]);
    }

protected:
    Node();
    void enableFrameUpdate();
    // Scenes and layers: window-sized, placed by their lower-left corner, pivoting about their centre.
    void fitToWindow();

private:
    // Debug builds: while any tree is walked in draw order (drawing, the touch order), adding,
    // removing or reordering children anywhere is a fault that would leave the walk on freed or
    // skipped nodes: it is logged, naming the node, and aborts. Release builds check nothing.
#ifdef NDEBUG
    struct TreeWalk {};
    void checkNoWalk(const char*) const {}
#else
    class TreeWalk {
    public:
        TreeWalk() { ++depth(); }
        ~TreeWalk() { --depth(); }
        TreeWalk(const TreeWalk&) = delete;
        TreeWalk& operator=(const TreeWalk&) = delete;
        static bool isUnderWay() { return depth() > 0; }

    private:
        static int& depth() {
            static int walks = 0;
            return walks;
        }
    };
    void checkNoWalk(const char* change) const;
#endif

    bool canAdopt(const Node* child) const;
    void insertChild(Node* child, int localZOrder);
    void startFrameUpdate();
    void stopFrameUpdate();
    void sortChildren();
    void detachChild(Node* child, bool cleanup);
    static std::vector<RefPtr<Node>> hold(const std::vector<Node*>& nodes);

    std::string _name;
    int _tag = INVALID_TAG;
    std::string _tagData;
    int _tagInt = 0;
    std::string _tagData2;

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    int _localZOrder = 0;
    std::uint64_t _orderOfArrival = 0;
    bool _running = false;
    bool _frameUpdateEnabled = false;
    int _frameUpdaterId = 0;

    Vec2 _position;
    Vec2 _anchorPoint;
    bool _ignoreAnchorPointForPosition = false;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;

    bool _visible = true;
    std::uint8_t _opacity = 255;
    Color3B _color = Color3B::WHITE;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;
};

// Holds a node and each of its present ancestors until the hold goes; nothing when the node is null.
class NodeBranchHold {
public:
    explicit NodeBranchHold(Node* node);
    NodeBranchHold(const NodeBranchHold&) = delete;
    NodeBranchHold& operator=(const NodeBranchHold&) = delete;

private:
    std::vector<RefPtr<Node>> _held;
};

} // namespace engine
