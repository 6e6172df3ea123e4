/*
 * Runs a room with three repairable objects, from its entry to its result. build() sets up the
 * objects and starts the entry task or the hero's entrance, which leads through
 * gameReadyAnimation() to finale(). From there a tap on a broken object zooms in and opens its
 * game, or a tap on the hero leads to the result once the module is finished. _hubState gates the
 * taps on objects, while Player holds the progress that outlasts a visit. Skeletons and panels
 * share the index of their object in the config, and delayed callbacks capture this, so the hub
 * must outlive them.
 */
#include "GUI/Kit/HubCore.h"

#include "Actions/Actions.h"
#include "Base/Log.h"
#include "Common/GTools.h"
#include "Data/SaveManage.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/Form.h"
#include "GUI/Kit/ResultCover.h"
#include "GUI/Kit/RoomServices.h"
#include "Scene/Director.h"
#include "Sound/SoundManage.h"
#include "UI/Layout.h"
#include "UI/LayoutLoader.h"
#include "UI/Timeline.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

using namespace engine;

namespace {
constexpr int SOUND_OBJECT = 11;
constexpr int SOUND_FIXED = 14;
constexpr int SOUND_HERO_WALK = 21;
constexpr int SOUND_HERO_TAP = 23;
constexpr int FIRST_EXPLOSION_SOUND = 17;
constexpr float ZOOM_TIME = 1.0f;
constexpr float ZOOM_SCALE = 1.5f;

void play(int sound) {
    SoundManage::getInstance()->playSound(sound, false, false);
}
} // namespace

HubCore::HubCore(Form* form, Config config)
    : _form(form), _config(std::move(config)), _layout(form, _config.layoutFile) {}

void HubCore::build() {
    _hubState = 0;
    _layout.setZOrder("Img_Bg", 0);
    _layout.setZOrder("Panel_Item", 10);
    _layout.setZOrder("Panel_Location", 99);
    // Applied after the three defaults, so a room can override one of them by naming it again.
    for (const auto& [name, z] : _config.zOrders)
        _layout.setZOrder(name, z);
    _itemPanel = _layout.node("Panel_Item");
    _locationPanel = _layout.node("Panel_Location");
    _layout.node("Img_Bg");
    for (std::size_t i = 0; i < _config.objects.size(); ++i)
        buildObject(i);
    // On a fresh visit the hero waits: the entry task has to call heroEntrance() itself, or the
    // room stays in state 0.
    if (isFresh()) {
        if (_config.startEntryTask)
            _config.startEntryTask();
        return;
    }
    if (_config.showEntryDone)
        _config.showEntryDone();
    heroEntrance();
}

void HubCore::buildObject(std::size_t index) {
    const Object& object = _config.objects[index];
    const bool fixed = Player::getInstance()->isFixedSubModule(object.windowId);
    // Without a row the skeleton stays null, but the panel is still set up below; users of
    // _skeletons must check for null.
    if (const Window* look = ItemList::getInstance()->getWindowByID(object.windowId)) {
        SkeletonNode* skeleton = SkeletonNode::createWithFile(look->Json, look->Atlas, 1.0f);
        skeleton->setAnimation(0, fixed ? look->FixedStatusAnimation : look->BadStatusAnimation, true);
        if (_layout.root())
            _layout.root()->addChild(skeleton, 5);
        _skeletons[index] = skeleton;
    } else {
        log("%s: no Window row %d in config/Window.json", _config.layoutFile.c_str(), object.windowId);
    }
    ui::Widget* panel = _layout.widget(object.panelName, _locationPanel);
    _panels[index] = panel;
    if (!panel)
        return;
    panel->setTouchEnabled(true);
    // The tag carries the window id to the tap handler, which knows the object only by the widget
    // it receives.
    panel->setTag(object.windowId);
    panel->addTouchEventListener(
        [this](Ref* sender, ui::Widget::TouchEventType type) { onTouchSubModuleItemCallback(sender, type); });
    if (fixed) {
        _form->addParticleOnWidget(PARTICLE_FIXED, panel);
        if (_config.showFixed && _skeletons[index])
            _config.showFixed(object.windowId, _skeletons[index], false);
    }
}

SkeletonNode* HubCore::skeleton(int windowId) const {
    for (std::size_t i = 0; i < _config.objects.size(); ++i)
        if (_config.objects[i].windowId == windowId)
            return _skeletons[i];
    return nullptr;
}

ui::Widget* HubCore::panel(int windowId) const {
    for (std::size_t i = 0; i < _config.objects.size(); ++i)
        if (_config.objects[i].windowId == windowId)
            return _panels[i];
    return nullptr;
}

bool HubCore::isFresh() const {
    return Player::getInstance()->currentSubModule < 1;
}

int HubCore::justFinishedObject() const {
    // The result 0 stands for none, so 0 cannot serve as the id of a listed object.
    const Player* player = Player::getInstance();
    if (player->currentSubModule < 1 || !player->justFinished)
        return 0;
    for (const Object& object : _config.objects)
        if (object.windowId == player->currentSubModule)
            return object.windowId;
    return 0;
}

void HubCore::heroEntrance() {
    // A hero with no parent to hold him would be gone at the end of the frame.
    Node* parent = _config.heroParent ? _config.heroParent() : _locationPanel;
    _hero = parent ? RoleArmature::create(Player::getInstance()->roleId) : nullptr;
    if (!_hero) {
        log("%s: no place or no look %d for the hero; the room goes on without him",
            _config.layoutFile.c_str(), Player::getInstance()->roleId);
        // The arrival is still reported, so the puffs, the celebration and the finale run without
        // a hero, and the later steps check _hero before using it.
        heroArrived();
        return;
    }
    _hero->playStandAnimation();
    parent->addChild(_hero, _config.heroZ);
    Node* from = _layout.node("Img_Dot_Hero_From");
    Node* to = _layout.node("Img_Dot_Hero_To");
    const Vec2 destination = to ? to->getPosition() : Vec2();
    // On a return visit he is put straight on his destination, with no walk and no walking sound,
    // and the room goes on after 0.5 s.
    if (!isFresh()) {
        _hero->setPosition(destination);
        _hero->playStandAnimation();
        _hubState = 1;
        _form->delayExecute(_form, 0.5f, [this] { gameReadyAnimation(); });
        return;
    }
    // Without a start marker he begins at the destination. The wait and the move take 0.5 s each,
    // so he arrives after 1.0 s, and the later of the two sound times falls on his first step.
    _hero->setPosition(from ? from->getPosition() : destination);
    _hero->runAction(Sequence::create({DelayTime::create(0.5f), MoveTo::create(0.5f, destination),
                                       CallFunc::create([this] { heroArrived(); })}));
    if (_config.heroSoundAtPlacement)
        play(SOUND_HERO_WALK);
    else
        _form->delayExecute(_form, 0.5f, [] { play(SOUND_HERO_WALK); });
}

void HubCore::heroArrived() {
    _hubState = 1;
    gameReadyAnimation();
}

void HubCore::gameReadyAnimation() {
    if (_hero)
        _hero->playOpenAnimation();
    const Player* player = Player::getInstance();
    // An id the room does not list is no object of this room: nothing is celebrated for it.
    const int finished = justFinishedObject();
    std::vector<FiniteTimeAction*> steps;
    bool anyPuff = false;
    for (std::size_t i = 0; i < _config.objects.size(); ++i) {
        const int id = _config.objects[i].windowId;
        if (player->isFixedSubModule(id) || id == finished)
            continue;
        // The short delay belongs to the first listed object, not to the first puff: when that
        // object is skipped, the first puff waits 0.5 s.
        steps.push_back(DelayTime::create(i == 0 ? 0.1f : 0.5f));
        steps.push_back(CallFunc::create([this, i] { explode(i); }));
        anyPuff = true;
    }
    // The narrator comments on the damage only when at least one object is about to puff.
    if (anyPuff)
        GTools::getInstance()->playRandomTerribleNarrator();
    steps.push_back(DelayTime::create(0.5f));
    steps.push_back(CallFunc::create([this, finished] {
        if (_hero)
            _hero->playStandAnimation();
        if (finished)
            _form->addParticleOnWidget(PARTICLE_JUST_FIXED, panel(finished));
    }));
    if (finished) {
        steps.push_back(DelayTime::create(0.5f));
        steps.push_back(CallFunc::create([this, finished] { celebrate(finished); }));
    }
    steps.push_back(CallFunc::create([this] { finale(); }));
    _form->runAction(Sequence::create(steps));
}

// The index picks both the layout and the sound: index 0 uses Node_Explosion1 with sound 17, index
// 2 uses Node_Explosion3 with sound 19. Without a panel neither is used, but the sound still plays
// if the layout gives no node.
void HubCore::explode(std::size_t index) {
    ui::Widget* target = _panels[index];
    if (!target)
        return;
    const std::string file = RoomLayout::numbered("ui/Node_Explosion%d.csb", static_cast<int>(index) + 1);
    const ui::LoadedLayout loaded = ui::LayoutLoader::load(file);
    if (Node* puff = loaded.node) {
        const Size size = target->getContentSize();
        // Child positions count from the panel's lower-left corner, so half its size centres the
        // puff.
        puff->setPosition(size.width / 2, size.height / 2);
        target->addChild(puff);
        ui::Timeline* timeline = loaded.timeline;
        puff->runAction(timeline);
        if (timeline->IsAnimationInfoExists("aniExplosion"))
            timeline->play("aniExplosion", false);
        else
            log("%s: no animation \"aniExplosion\"", file.c_str());
        _form->delayExecuteWithNode(puff, 1.0f, [](Node* node) { node->removeFromParentAndCleanup(true); });
    }
    play(FIRST_EXPLOSION_SOUND + static_cast<int>(index));
}

void HubCore::celebrate(int windowId) {
    SkeletonNode* look = skeleton(windowId);
    // The room's hook gets the first say; the fixed loop is the fallback when there is no hook or
    // it returns false.
    const bool shown = _config.showFixed && look && _config.showFixed(windowId, look, true);
    if (!shown && look)
        if (const Window* row = ItemList::getInstance()->getWindowByID(windowId))
            look->setAnimation(0, row->FixedStatusAnimation, true);
    // This has to come before finale(), which asks the player whether the whole module is now
    // finished.
    Player::getInstance()->finishSubMoudle();
    _form->addParticleOnWidget(PARTICLE_FIXED, panel(windowId));
    play(SOUND_FIXED);
}

void HubCore::finale() {
    // From here the objects answer taps. If the module turns out to be finished, state 3 below
    // closes them again and the hero takes the taps instead.
    _hubState = 2;
    if (!Player::getInstance()->isFinishModule()) {
        GTools::getInstance()->playRandomCleanUpNarrator();
        return;
    }
    _hubState = 3;
    if (_hero) {
        _hero->playClapAnimation();
        _hero->setTouchCallback([this](Ref*, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::ENDED)
                onHeroTapped();
        });
    }
    if (_config.moduleFinishNarrator)
        GTools::getInstance()->playRandomModuleFinishNarrator();
}

void HubCore::onTouchSubModuleItemCallback(Ref* sender, ui::Widget::TouchEventType type) {
    auto* tapped = dynamic_cast<ui::Widget*>(sender);
    // The panels are touchable from build() on, so the state check is what holds back taps during
    // the entrance and the puffs.
    if (!tapped || type != ui::Widget::TouchEventType::ENDED || _hubState != 2)
        return;
    play(SOUND_OBJECT);
    const int id = tapped->getTag();
    if (!Player::getInstance()->isFixedSubModule(id)) {
        chooseBroken(tapped);
        return;
    }
    const Window* row = ItemList::getInstance()->getWindowByID(id);
    SkeletonNode* look = skeleton(id);
    // The animation name may be empty or the literal text "null"; both mean no reaction, and then
    // the room's fixedTap hook is not asked either.
    if (!row || !look || row->ClickAnimation.empty() || row->ClickAnimation == "null")
        return;
    if (_config.fixedTap && _config.fixedTap(id, look, tapped))
        return;
    // Plays once, with the fixed loop queued behind it on the same track.
    look->setAnimation(0, row->ClickAnimation, false);
    look->addAnimation(0, row->FixedStatusAnimation, true);
}

void HubCore::chooseBroken(ui::Widget* tapped) {
    _form->addParticleOnWidget(PARTICLE_CHOSEN, tapped);
    const Size window = Director::getInstance()->getWinSize();
    const Vec2 position = tapped->getPosition();
    const Size size = tapped->getContentSize();
    // Moves the form's anchor to the panel's centre so that the zoom grows around it. In a 1000 by
    // 500 window, a panel at (200, 100) sized 100 by 50 gives (0.25, 0.25). This relies on the
    // panel's position being its lower-left corner and its parent matching the window.
    _form->setAnchorPoint(
        Vec2((position.x + size.width / 2) / window.width, (position.y + size.height / 2) / window.height));
    tapped->setTouchEnabled(false);
    _chosenObject = tapped->getTag();
    _form->runAction(Sequence::create({ScaleTo::create(ZOOM_TIME, ZOOM_SCALE), CallFunc::create([this] {
                                           Player::getInstance()->startFixSubModule(_chosenObject);
                                           RoomServices::get().showWinForm(_chosenObject);
                                       })}));
    // The state stays 2 during the zoom, so switching off the touch is what keeps a second object
    // from being chosen before the game opens.
    if (_locationPanel)
        for (Node* child : _locationPanel->getChildren())
            if (auto* panelWidget = dynamic_cast<ui::Layout*>(child))
                panelWidget->setTouchEnabled(false);
}

void HubCore::onHeroTapped() {
    // Later taps would save again and stack a second result over the first.
    if (_resultStarted)
        return;
    _resultStarted = true;
    play(SOUND_HERO_TAP);
    if (_hero)
        _hero->playIdleAnimation();
    _form->delayExecute(_form, 1.0f, [this] { showResultLayer(); });
}

void HubCore::showResultLayer() {
    // The finish is saved before the cover is shown, so it does not depend on the popup. The guard
    // against repeats is in onHeroTapped(), not here.
    SaveManage::getInstance()->setIntSave(_config.finishKey, 1);
    ResultCover::show(_form, _config.popupDelay,
                      [] { RoomServices::get().showWinForm(WINDOW_ID_CELEBRATE); });
}

std::string HubCore::skinFor(const std::string& text, int maxIndex) {
    if (text.empty())
        return {};
    // strtol reports overflow only through errno and does not clear it on success, so an old error
    // must be wiped first.
    errno = 0;
    char* end = nullptr;
    const long index = std::strtol(text.c_str(), &end, 10);
    // With maxIndex 3, "2" gives "03" and "4" gives "01". Text without digits reads as 0 and also
    // gives "01", and characters after the number are ignored, so "2x" gives "03".
    if (errno != 0 || index < 0 || index > maxIndex)
        return "01";
    char skin[24];
    std::snprintf(skin, sizeof skin, "%02ld", index + 1);
    return skin;
}
