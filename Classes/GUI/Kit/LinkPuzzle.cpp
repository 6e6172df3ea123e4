/*
 * Turns one touch listener into a drag-to-link puzzle whose progress is kept in widget tags.
 * Opening fills three parallel lists (items in the kit's step targets, start areas, end areas),
 * and one index addresses all three. A touch selects an index by its start area, moving only drags
 * the spark, and lifting compares the end area's index with the selected one. A match sets the
 * item's tag to 0; when no tag above 0 is left, the board closes and the lists are emptied before
 * the game is told.
 */
#include "GUI/Kit/LinkPuzzle.h"

#include "Actions/Actions.h"
#include "Common/GTools.h"
#include "Events/EventDispatcher.h"
#include "Events/EventListener.h"
#include "Events/Touch.h"
#include "GUI/Form.h"
#include "Scene/Director.h"
#include "Sound/SoundManage.h"

using namespace engine;

LinkPuzzle::LinkPuzzle(MiniGameKit& kit, Config config) : _kit(kit), _config(std::move(config)) {}

LinkPuzzle::~LinkPuzzle() {
    removeSpark();
}

// An item lacking either area is skipped, and the index is taken from the list size so the lists
// stay parallel. With count 4 and item 2 incomplete, items 1, 3 and 4 get indexes 0, 1 and 2.
void LinkPuzzle::open() {
    _kit.stepTargets().clear();
    _kit.stepTools().clear();
    _panel = _kit.layout().node(_config.panelName);
    if (!_panel)
        return;
    if (auto* widget = dynamic_cast<ui::Widget*>(_panel))
        widget->setTouchEnabled(false);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch) { return onBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch) { onMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch) { onEnded(touch, true); };
    // A cancelled touch ends the drag but links nothing: the player never lifted on an end.
    listener->onTouchCancelled = [this](Touch* touch) { onEnded(touch, false); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, _panel);

    Node* board = _kit.layout().node("Img_Board", _panel);
    const Node* anchor = _config.anchorName.empty() ? nullptr : _kit.layout().node(_config.anchorName);
    _pop = std::make_unique<PopMotion>(_kit.form(), _panel, board,
                                       PopMotion::Path{_config.entrance, _config.exit, anchor});
    _pop->open();

    for (int i = 1; i <= _config.count; ++i) {
        ui::Widget* item = _kit.layout().widget(RoomLayout::numbered(_config.itemPattern, i), board);
        ui::Widget* from = item ? _kit.layout().widget("Part_From", item) : nullptr;
        ui::Widget* to = item ? _kit.layout().widget("Part_To", item) : nullptr;
        if (!item || !from || !to)
            continue;
        // The item's own tag is its work left, while the tags of its two areas hold its index.
        item->setTag(1);
        const int index = static_cast<int>(_kit.stepTargets().size());
        from->setTag(index);
        to->setTag(index);
        _linkFromParts.push_back(from);
        _linkToParts.push_back(to);
        _kit.stepTargets().push_back(item);
    }
    _kit.rearmHint();
}

// Gives the index of the first area under the point, or -1 when there is none; it doesn't look at
// whether that item is already linked.
int LinkPuzzle::hitIndex(const MiniGameKit::TargetList& parts, const Vec2& point) {
    for (ui::Widget* part : parts)
        if (GTools::getInstance()->toWorldRect(part).containsPoint(point))
            return part->getTag();
    return -1;
}

bool LinkPuzzle::onBegan(Touch* touch) {
    // Refusing the touch also keeps its move and end events away, so a second finger can't end the
    // first one's drag.
    if (_isLinking)
        return false;
    _isLinking = true;
    const Vec2 location = touch->getLocation();
    const MiniGameKit::TargetList& items = _kit.stepTargets();
    if (_selectedLinkIndex < 0) {
        for (ui::Widget* from : _linkFromParts) {
            if (!GTools::getInstance()->toWorldRect(from).containsPoint(location))
                continue;
            // A linked item's start area is passed over, so an unlinked one overlapping it can
            // still be picked.
            if (items[static_cast<std::size_t>(from->getTag())]->getTag() > 0) {
                _selectedLinkIndex = from->getTag();
                SoundManage::getInstance()->playSound(SOUND_SPARK, true, true);
                break;
            }
        }
    }
    // The pulse repeats until onEnded stops it.
    if (_selectedLinkIndex >= 0)
        items[static_cast<std::size_t>(_selectedLinkIndex)]->runAction(RepeatForever::create(
            Sequence::create({ScaleTo::create(0.2f, 1.0f, 0.95f), ScaleTo::create(0.2f, 1.0f, 1.0f)})));
    removeSpark();
    if (ParticleSystem* spark = ParticleSystem::create(_config.sparkFile)) {
        spark->setColor(Color3B::BLUE);
        spark->setPosition(location);
        _kit.form()->addChild(spark, 10);
        _sparkParticle = spark;
    }
    _kit.cancelGuide();
    // The touch is claimed even when it hit no start area, because only its end clears _isLinking
    // and re-arms the hint cancelled here.
    return true;
}

void LinkPuzzle::onMoved(Touch* touch) {
    if (_sparkParticle)
        _sparkParticle->setPosition(touch->getLocation());
}

void LinkPuzzle::onEnded(Touch* touch, bool released) {
    const Vec2 location = touch->getLocation();
    // The spark's sound has to stop before link() plays its own, or that one would be cut off.
    SoundManage::getInstance()->stopSound();
    removeSpark();
    _isLinking = false;
    // A cancelled touch leaves -1, which can't equal a selected index, so it takes the same path
    // as a wrong release.
    _droppedLinkIndex = released ? hitIndex(_linkToParts, location) : -1;

    const MiniGameKit::TargetList& items = _kit.stepTargets();
    const bool selected = _selectedLinkIndex >= 0 && _selectedLinkIndex < static_cast<int>(items.size());
    if (selected) {
        ui::Widget* item = items[static_cast<std::size_t>(_selectedLinkIndex)];
        // Stopping the pulse midway can leave the height anywhere from 0.95 to 1, hence the
        // explicit reset.
        item->stopAllActions();
        item->setScaleY(1.0f);
    }
    if (!selected || _droppedLinkIndex != _selectedLinkIndex)
        _kit.rearmHint();
    else {
        link(items[static_cast<std::size_t>(_selectedLinkIndex)]);
        if (MiniGameKit::anyWorkLeft(items))
            _kit.rearmHint();
        else
            finish();
    }
    _selectedLinkIndex = _droppedLinkIndex = -1;
}

void LinkPuzzle::link(ui::Widget* item) {
    SoundManage::getInstance()->playSound(SOUND_LINK, false, false);
    // Must come before the caller's check for work left, or the last link wouldn't finish the
    // board.
    item->setTag(0);
    if (_config.hideLinkedItem) {
        // With cascading left on, opacity 0 would hide the wire shown below as well.
        item->setCascadeOpacityEnabled(false);
        item->setOpacity(0);
    }
    if (Node* wire = _kit.layout().node("Img_Wire", item))
        wire->setVisible(true);
}

// Waits half a second before closing. Both callbacks use this object, so it has to outlive the
// wait and the closing motion. The lists are emptied before `done`, which may start a step that
// fills the kit's targets again.
void LinkPuzzle::finish() {
    if (_config.starWhenDone)
        _kit.starAtCentre();
    _kit.after(0.5f, [this] {
        _pop->close([this] {
            removeSpark();
            // The panel goes with the items: a later hint must find nothing.
            _linkFromParts.clear();
            _linkToParts.clear();
            _kit.stepTargets().clear();
            if (_config.done)
                _config.done();
        });
    });
}

// The spark is a child of the form, not of the panel, so it wouldn't go away with the board.
// Clearing the pointer makes repeated calls harmless.
void LinkPuzzle::removeSpark() {
    if (_sparkParticle) {
        _sparkParticle->removeFromParent();
        _sparkParticle = nullptr;
    }
}

// The pick is made from a filtered list, so its place there isn't its index. If items 0 and 2 are
// left and the second is picked, the search through the full list finds index 2 and with it the
// right areas.
void LinkPuzzle::showHint() const {
    const MiniGameKit::TargetList& items = _kit.stepTargets();
    ui::Widget* item = MiniGameKit::pick(MiniGameKit::withWorkLeft(items));
    if (!item)
        return;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == item)
            _kit.slideHint(_linkFromParts[i], _linkToParts[i]);
}
