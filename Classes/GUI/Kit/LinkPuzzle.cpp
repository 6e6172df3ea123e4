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

namespace {
Vec2 windowCentre() {
    const Size window = Director::getInstance()->getWinSize();
    return Vec2(window.width / 2, window.height / 2);
}
} // namespace

LinkPuzzle::LinkPuzzle(MiniGameKit& kit, Config config) : _kit(kit), _config(std::move(config)) {}

LinkPuzzle::~LinkPuzzle() {
    removeSpark();
}

void LinkPuzzle::open() {
    _kit.stepTargets().clear();
    _kit.stepTools().clear();
    _panel = _kit.layout().node(_config.panelName);
    if (!_panel)
        return;
    _panel->setVisible(true);
    if (auto* widget = dynamic_cast<ui::Widget*>(_panel))
        widget->setTouchEnabled(false);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch) { return onBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch) { onMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch) { onEnded(touch); };
    listener->onTouchCancelled = [this](Touch* touch) { onEnded(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, _panel);

    _board = _kit.layout().node("Img_Board", _panel);
    if (_board) {
        const Vec2 home = _board->getPosition();
        if (_config.entrance == Motion::WINDOW_CENTRE)
            _board->setPosition(windowCentre());
        else if (_config.entrance == Motion::NODE) {
            _board->setPosition(anchorPosition());
            _board->setScale(0);
        }
        if (_config.entrance != Motion::NONE)
            _board->runAction(MoveTo::create(0.5f, home));
    }
    _kit.form()->showFormAction(_panel, _config.panelName, "Img_Board", 1.0f);

    for (int i = 1; i <= _config.count; ++i) {
        ui::Widget* item = _kit.layout().widget(RoomLayout::numbered(_config.itemPattern, i), _board);
        ui::Widget* from = item ? _kit.layout().widget("Part_From", item) : nullptr;
        ui::Widget* to = item ? _kit.layout().widget("Part_To", item) : nullptr;
        if (!item || !from || !to)
            continue;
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

Vec2 LinkPuzzle::anchorPosition() const {
    Node* anchor = _kit.layout().node(_config.anchorName);
    return anchor ? anchor->getPosition() : Vec2();
}

int LinkPuzzle::hitIndex(const MiniGameKit::TargetList& parts, const Vec2& point) {
    for (ui::Widget* part : parts)
        if (GTools::getInstance()->toWorldRect(part).containsPoint(point))
            return part->getTag();
    return -1;
}

bool LinkPuzzle::onBegan(Touch* touch) {
    if (_isLinking)
        return false;
    _isLinking = true;
    const Vec2 location = touch->getLocation();
    const MiniGameKit::TargetList& items = _kit.stepTargets();
    if (_selectedLinkIndex < 0) {
        for (ui::Widget* from : _linkFromParts) {
            if (!GTools::getInstance()->toWorldRect(from).containsPoint(location))
                continue;
            if (items[static_cast<std::size_t>(from->getTag())]->getTag() > 0) {
                _selectedLinkIndex = from->getTag();
                SoundManage::getInstance()->playSound(SOUND_SPARK, true, true);
                break;
            }
        }
    }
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
    return true;
}

void LinkPuzzle::onMoved(Touch* touch) {
    if (_sparkParticle)
        _sparkParticle->setPosition(touch->getLocation());
}

void LinkPuzzle::onEnded(Touch* touch) {
    const Vec2 location = touch->getLocation();
    SoundManage::getInstance()->stopSound();
    removeSpark();
    _isLinking = false;
    _droppedLinkIndex = hitIndex(_linkToParts, location);

    const MiniGameKit::TargetList& items = _kit.stepTargets();
    const bool selected = _selectedLinkIndex >= 0 && _selectedLinkIndex < static_cast<int>(items.size());
    if (selected) {
        ui::Widget* item = items[static_cast<std::size_t>(_selectedLinkIndex)];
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
    item->setTag(0);
    if (_config.hideLinkedItem) {
        item->setCascadeOpacityEnabled(false);
        item->setOpacity(0);
    }
    if (Node* wire = _kit.layout().node("Img_Wire", item))
        wire->setVisible(true);
}

void LinkPuzzle::finish() {
    if (_config.starWhenDone)
        _kit.starAtCentre();
    _kit.after(0.5f, [this] {
        _kit.form()->closeFormAction(_panel, false, _config.panelName, "Img_Board", [this](Node*) {
            removeSpark();
            if (_config.done)
                _config.done();
        });
        if (_board && _config.exit != Motion::NONE)
            _board->runAction(MoveTo::create(0.5f, _config.exit == Motion::WINDOW_CENTRE ? windowCentre()
                                                                                         : anchorPosition()));
    });
}

void LinkPuzzle::removeSpark() {
    if (_sparkParticle) {
        _sparkParticle->removeFromParent();
        _sparkParticle = nullptr;
    }
}

void LinkPuzzle::showHint() const {
    const MiniGameKit::TargetList& items = _kit.stepTargets();
    ui::Widget* item = MiniGameKit::pick(MiniGameKit::withWorkLeft(items));
    if (!item)
        return;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == item)
            _kit.slideHint(_linkFromParts[i], _linkToParts[i]);
}
