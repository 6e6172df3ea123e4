/*
 * Keeps the node tree: parentage, sibling order, entry to and exit from the stage, transforms and
 * inherited look. Children are added through canAdopt and insertChild and taken out through
 * detachChild, so references, parent pointers and sort order change together. onEnter and onExit
 * carry the running flag down the tree and resume or pause what the director's managers hold for
 * each node. Those managers are given the bare node pointer, so clean-up and destruction
 * unregister it. Loops that may run callbacks go over a held copy of the children.
 */
#include "Scene/Node.h"

#include "Actions/Action.h"
#include "Actions/ActionManager.h"
#include "Base/Log.h"
#include "Events/EventDispatcher.h"
#include "Scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
// A node draws a number when built and a fresh one at each insertion, so a node taken out and
// added again lands behind its siblings of equal z.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

bool isFinite(float value) {
    return std::isfinite(value);
}

// Arrivals 5 and 9 at z 0 and arrival 12 at z -1 sort as 12, 5, 9.
bool comesBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder())
        return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}
} // namespace

Node::Node() : _orderOfArrival(nextOrderOfArrival()) {}

bool Node::init() {
    return true;
}

Node::~Node() {
    // Managers must never keep a pointer to a dead node, whatever way it died.
    if (Director* director = Director::peekInstance()) {
        // The updater's callback captures a bare `this`, so it has to go before the memory does.
        if (_frameUpdaterId != 0)
            director->removeFrameUpdater(_frameUpdaterId);
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    // A child may outlive this node when something else holds a reference; clearing its parent
    // pointer keeps it from pointing at freed memory.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
}

// The chain is read once, so these ancestors stay alive even if the node is detached in the
// meantime.
NodeBranchHold::NodeBranchHold(Node* node) {
    for (; node; node = node->getParent())
        _held.emplace_back(node);
}

// Turns bare pointers into references, so a callback can change _children or drop a child's last
// other reference without upsetting a loop over the copy.
std::vector<RefPtr<Node>> Node::hold(const std::vector<Node*>& nodes) {
    return std::vector<RefPtr<Node>>(nodes.begin(), nodes.end());
}

// --- hierarchy

void Node::addChild(Node* child) {
    // Keeps the z the child already has; a null child goes on with z 0 so that canAdopt can log
    // it.
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (canAdopt(child))
        insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!canAdopt(child))
        return;
    // Set after the check, so a refused child stays unchanged, and before the insertion, because
    // the child's onEnter may run there and read its tag.
    child->setTag(tag);
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!canAdopt(child))
        return;
    // Same order as for the tag: the name is in place when onEnter runs.
    child->setName(name);
    insertChild(child, localZOrder);
}

// Changes nothing itself. The null test comes first because the later ones read the child.
bool Node::canAdopt(const Node* child) const {
    if (!child) {
        log("Node::addChild: null child refused (parent \"%s\")", _name.c_str());
        return false;
    }
    if (child->_parent) {
        log("Node::addChild: \"%s\" already has a parent, refused", child->_name.c_str());
        return false;
    }
    // With A over B over C, adding A to C would close a loop, and every walk up the parent
    // pointers would never end.
    if (child == this || child->isAncestorOf(this)) {
        log("Node::addChild: \"%s\" would become its own ancestor, refused", child->_name.c_str());
        return false;
    }
    // A running node without a parent is a scene the director runs (or fades out).
    if (child->_running) {
        log("Node::addChild: \"%s\" is a running scene, refused", child->_name.c_str());
        return false;
    }
    return true;
}

// Expects a child that passed canAdopt. The reference taken here is the one detachChild or the
// destructor gives back.
void Node::insertChild(Node* child, int localZOrder) {
    checkNoWalk("adding a child");
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    // The new z and arrival must be set by now, since the search compares them. Among z values 0,
    // 0, 5 a new child with z 0 goes in at index 2, after its equals.
    auto at = std::upper_bound(_children.begin(), _children.end(), child, comesBefore);
    _children.insert(at, child);
    // Comes last, so the child's entry code finds itself already linked and in its sorted place.
    if (_running && !child->_running)
        child->onEnter();
}

// Looks at direct children only; when names repeat, the first in sorted order wins.
Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name)
            return child;
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag)
            return child;
    }
    return nullptr;
}

// When names repeat, a match deep under an earlier child wins over a later direct child.
Node* Node::findNodeByName(const std::string& name) {
    if (_name == name)
        return this;
    for (Node* child : _children) {
        if (Node* found = child->findNodeByName(name))
            return found;
    }
    return nullptr;
}

// The walk starts at the node's parent, so a node is not its own ancestor, and null gives false.
bool Node::isAncestorOf(const Node* node) const {
    for (const Node* p = node ? node->_parent : nullptr; p; p = p->_parent) {
        if (p == this)
            return true;
    }
    return false;
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (!_parent) {
        log("Node::removeFromParent: \"%s\" has no parent, ignored", _name.c_str());
        return;
    }
    // The parent may hold the last reference; this one keeps the node alive until the call
    // returns.
    RefPtr<Node> self(this);
    _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) {
        log("Node::removeChild: \"%s\" is not a child of \"%s\", ignored",
            child ? child->_name.c_str() : "(null)", _name.c_str());
        return;
    }
    detachChild(child, cleanup);
}

// Exit runs first, then clean-up, then the unlinking, so the child's callbacks can still reach
// their parent.
void Node::detachChild(Node* child, bool cleanup) {
    checkNoWalk("removing a child");
    // Keeps the child valid through its own callbacks and past the release at the end.
    RefPtr<Node> keep(child);
    if (child->_running)
        child->onExit();
    if (cleanup)
        child->cleanup();
    // The child's own exit or clean-up code may already have taken it out.
    auto it = std::find(_children.begin(), _children.end(), child);
    // Going on would release a reference that the nested removal has already given back.
    if (it == _children.end())
        return;
    _children.erase(it);
    child->_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByTag: no child with tag %d in \"%s\"", tag, _name.c_str());
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByName: no child \"%s\" in \"%s\"", name.c_str(), _name.c_str());
    }
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    RefPtr<Node> self(this);
    for (const RefPtr<Node>& child : hold(_children)) {
        // An earlier child's exit code may have removed this one or moved it to another parent.
        if (child->_parent == this)
            removeChild(child.get(), cleanup);
    }
}

// --- z-order

void Node::setLocalZOrder(int z) {
    // An unchanged z skips both the sort and the debug check for a walk under way.
    if (_localZOrder == z)
        return;
    _localZOrder = z;
    if (_parent)
        _parent->sortChildren();
}

// Arrival numbers stay as they are. Of three siblings at z 0, raising the first to 1 puts it last,
// and setting it back to 0 puts it first again.
void Node::sortChildren() {
    checkNoWalk("reordering the children");
    std::stable_sort(_children.begin(), _children.end(), comesBefore);
}

// --- stage

void Node::onEnter() {
    // Raised before the children enter, so a child added by their entry code enters through
    // insertChild; it is not in the copy looped over below.
    _running = true;
    RefPtr<Node> self(this);
    for (const RefPtr<Node>& child : hold(_children)) {
        // Earlier entry code may have removed this child, made it enter already, or taken this
        // node off the stage.
        if (child->_parent == this && !child->_running && _running)
            child->onEnter();
    }
    // A child's entry code took this node off the stage and onExit has already paused it; resuming
    // now would leave its timers running off the stage.
    if (!_running)
        return;
    resume();
    startFrameUpdate();
}

void Node::onExit() {
    // Lowered first, so that children added, actions run or timers scheduled by exit code do not
    // start on a node that is leaving.
    _running = false;
    RefPtr<Node> self(this);
    stopFrameUpdate();
    pause();
    for (const RefPtr<Node>& child : hold(_children)) {
        if (child->_parent == this && child->_running)
            child->onExit();
    }
}

// Off the stage this only records the wish; onEnter registers the updater later.
void Node::enableFrameUpdate() {
    _frameUpdateEnabled = true;
    if (_running)
        startFrameUpdate();
}

// A non-zero id means an updater is registered, so calling this twice does not update the node
// twice a frame.
void Node::startFrameUpdate() {
    if (!_frameUpdateEnabled || _frameUpdaterId != 0)
        return;
    _frameUpdaterId = Director::getInstance()->addFrameUpdater([this](float dt) { update(dt); });
}

// Leaves _frameUpdateEnabled set, so the next onEnter registers the updater again.
void Node::stopFrameUpdate() {
    if (_frameUpdaterId == 0)
        return;
    Director::getInstance()->removeFrameUpdater(_frameUpdaterId);
    _frameUpdaterId = 0;
}

// Reaches the whole subtree, running or not. The frame updater is left alone here; onExit or the
// destructor removes it.
void Node::cleanup() {
    RefPtr<Node> self(this);
    stopAllActions();
    unscheduleAllCallbacks();
    if (Director* director = Director::peekInstance())
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    for (const RefPtr<Node>& child : hold(_children))
        child->cleanup();
}

// Affects this node only, and neither the running flag nor the frame updater; onExit reaches the
// children by its own recursion.
void Node::pause() {
    Director* director = Director::getInstance();
    director->getActionManager()->pauseTarget(this);
    director->getScheduler()->pauseTarget(this);
    director->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    Director* director = Director::getInstance();
    director->getActionManager()->resumeTarget(this);
    director->getScheduler()->resumeTarget(this);
    director->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- geometry

void Node::setPosition(const Vec2& position) {
    // A NaN or infinity stored here would spread through the transforms of the whole subtree.
    if (!position.isFinite()) {
        log("Node::setPosition: non-finite position refused on \"%s\"", _name.c_str());
        return;
    }
    _position = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (!anchor.isFinite()) {
        log("Node::setAnchorPoint: non-finite anchor refused on \"%s\"", _name.c_str());
        return;
    }
    _anchorPoint = anchor;
}

// Reads the window size once; a later change of the window needs another call.
void Node::fitToWindow() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
}

// A 200 x 100 node with anchor (0.5, 0.5) gives (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

// Zero is a valid size; a refused one leaves the old size in place.
void Node::setContentSize(const Size& size) {
    if (!isFinite(size.width) || !isFinite(size.height) || size.width < 0 || size.height < 0) {
        log("Node::setContentSize: invalid size %g x %g refused on \"%s\"", size.width, size.height,
            _name.c_str());
        return;
    }
    _contentSize = size;
}

float Node::getScale() const {
    if (_scaleX != _scaleY)
        log("Node::getScale: \"%s\" has different x and y scales, x returned", _name.c_str());
    return _scaleX;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

// The uniform and single-axis setters end up here, so the check stands in one place. One bad value
// leaves both axes unchanged; zero and negative scales pass.
void Node::setScale(float scaleX, float scaleY) {
    if (!isFinite(scaleX) || !isFinite(scaleY)) {
        log("Node::setScale: non-finite scale refused on \"%s\"", _name.c_str());
        return;
    }
    _scaleX = scaleX;
    _scaleY = scaleY;
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, _scaleY);
}
void Node::setScaleY(float scaleY) {
    setScale(_scaleX, scaleY);
}

void Node::setRotation(float degrees) {
    if (!isFinite(degrees)) {
        log("Node::setRotation: non-finite rotation refused on \"%s\"", _name.c_str());
        return;
    }
    _rotation = degrees;
}

// T(origin) * R * S * T(-anchor), multiplied out; no trigonometry for the common unrotated node.
AffineTransform Node::getNodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    // For a 200 x 100 node at (10, 20) with a centre anchor and the flag set, the pivot is (110,
    // 70).
    Vec2 origin = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    AffineTransform transform = AffineTransform::scale(_scaleX, _scaleY);
    if (_rotation != 0.0f)
        transform = AffineTransform::rotation(_rotation) * transform;
    // Picks the translation that lands the anchor on the origin point. In the example above, scale
    // 1 gives (10, 20), the lower-left corner; scale 2 gives (-90, -30), so the node grows about
    // (110, 70).
    transform.tx = origin.x - (transform.a * anchor.x + transform.c * anchor.y);
    transform.ty = origin.y - (transform.b * anchor.x + transform.d * anchor.y);
    return transform;
}

// Each parent multiplies from the left, so the node's own transform applies first. Nothing is
// cached: every call walks up to the root.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent)
        transform = p->getNodeToParentTransform() * transform;
    return transform;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

std::optional<Vec2> Node::tryConvertToNodeSpace(const Vec2& worldPoint) const {
    AffineTransform transform = getNodeToWorldTransform();
    if (!transform.isInvertible() || !worldPoint.isFinite())
        return std::nullopt;
    return transform.inverse().apply(worldPoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return tryConvertToNodeSpace(worldPoint).value_or(Vec2());
}

// The content rectangle starts at (0, 0) in the node's own space, whatever the anchor is.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(Vec2(), _contentSize));
}

Rect Node::getBoundingBoxInWorld() const {
    return getNodeToWorldTransform().applyToRect(Rect(Vec2(), _contentSize));
}

// Tests in the node's own space, so a rotated node is hit on its true outline and not on its
// bounding box.
bool Node::hitTestContent(const Vec2& worldPoint) const {
    std::optional<Vec2> local = tryConvertToNodeSpace(worldPoint);
    return local && Rect(Vec2(), _contentSize).containsPoint(*local);
}

// Starts at the parent: a node's own clipping does not count against itself.
bool Node::isClippedByAncestorsAt(const Vec2& worldPoint) const {
    for (const Node* above = _parent; above; above = above->_parent) {
        if (above->clipsChildrenAt(worldPoint))
            return true;
    }
    return false;
}

// --- look

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->_parent) {
        if (!node->_visible)
            return false;
    }
    return true;
}

// The product is computed as int, so it cannot overflow, and the division rounds down: 128 under a
// parent displayed at 128 gives 16384 / 255 = 64. The recursion ends at the first parent that does
// not cascade.
std::uint8_t Node::getDisplayedOpacity() const {
    if (!_parent || !_parent->_cascadeOpacity)
        return _opacity;
    return static_cast<std::uint8_t>(_opacity * _parent->getDisplayedOpacity() / 255);
}

// Works per channel like the opacity: 200 under 100 gives 20000 / 255 = 78.
Color3B Node::getDisplayedColor() const {
    if (!_parent || !_parent->_cascadeColor)
        return _color;
    Color3B parent = _parent->getDisplayedColor();
    return {static_cast<std::uint8_t>(_color.r * parent.r / 255),
            static_cast<std::uint8_t>(_color.g * parent.g / 255),
            static_cast<std::uint8_t>(_color.b * parent.b / 255)};
}

// --- actions

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action on \"%s\"", _name.c_str());
        return nullptr;
    }
    // Off the stage the action is added paused, and the resume in onEnter sets it going.
    Director::getInstance()->getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- timers

void Node::scheduleOnce(const SchedulerCallback& callback, float delay, const std::string& key) {
    // Zero interval and zero repeats leave a single call after the delay.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::schedule(const SchedulerCallback& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    // Follows the same rule as runAction: a timer set off the stage waits for onEnter.
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, repeat, delay, !_running,
                                                      key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

#ifndef NDEBUG
void Node::checkNoWalk(const char* change) const {
    if (!TreeWalk::isUnderWay())
        return;
    log("Node \"%s\": %s while the tree is walked for drawing or hit testing", _name.c_str(), change);
    std::abort();
}
#endif

// Each child runs this same walk on its subtree. A parent P with A at z -1 and B at z 0 is visited
// as A, P, B.
void Node::visitInDrawOrder(const std::function<void(Node*)>& visitor) {
    visitChildrenAroundSelf([&](Node* child) { child->visitInDrawOrder(visitor); }, [&] { visitor(this); });
}

} // namespace engine
