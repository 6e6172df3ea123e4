/*
 * Turns button touches into a choice, and the choice into a picture on the object. A release sets
 * _choice at once, while the picture changes only when the flying copy reaches land(). Whichever
 * of the two moments finishShown names calls showFinish(), and onFinish then stores the result and
 * hands control back through confirmed. The listeners capture this, so the tray must outlive its
 * buttons' touches and flights.
 */
#include "GUI/Kit/ChoiceTray.h"

#include "Actions/Actions.h"
#include "Common/GTools.h"
#include "Entity/Player.h"
#include "GUI/Form.h"
#include "Sound/SoundManage.h"

using namespace engine;

namespace {
constexpr int SOUND_BUTTON = 11;
}

// firstChoice is read from _config because the parameter has been moved from; this relies on
// _config being declared before _choice.
ChoiceTray::ChoiceTray(MiniGameKit& kit, Config config)
    : _kit(kit), _config(std::move(config)), _choice(_config.firstChoice) {}

void ChoiceTray::open() {
    for (int i = 1; i <= _config.count; ++i) {
        ui::ImageView* button =
            _kit.layout().image(RoomLayout::numbered(_config.buttonPattern, i), _config.tray);
        if (!button)
            continue;
        // With tagOffset -1, button 1 gets tag 0, and 0 is what choice() returns and what INDEX
        // stores.
        button->setTag(i + _config.tagOffset);
        button->setTouchEnabled(true);
        button->addTouchEventListener(
            [this, button](Ref*, ui::Widget::TouchEventType type) { onButton(button, type); });
    }
    // Looked up in the whole layout, not under the tray. Without it the buttons still work and
    // showFinish() does nothing.
    _finish = _kit.layout().widget("Btn_Finish");
    if (!_finish)
        return;
    _finish->setVisible(_config.finishShown == FinishShown::AT_ONCE);
    _finish->setTouchEnabled(true);
    _finish->addTouchEventListener(
        [this](Ref*, ui::Widget::TouchEventType type) { onFinish(_finish, type); });
}

void ChoiceTray::onButton(ui::ImageView* button, ui::Widget::TouchEventType type) {
    if (_config.cancelGuideOnEveryEvent)
        _kit.cancelGuide();
    if (type == ui::Widget::TouchEventType::BEGAN)
        SoundManage::getInstance()->playSound(SOUND_BUTTON, false, false);
    // Only a release inside the button chooses; moves and cancelled touches end here.
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    _choice = button->getTag();
    if (_config.finishShown == FinishShown::FIRST_CHOICE)
        showFinish();
    // Choice and picture are captured by value, since another button may be released during the
    // flight. Release 2 and then 3 within half a second, and the object shows 2's look first, then
    // 3's, while _choice is already 3.
    cloneAndFly(_kit.root(), button, _config.target,
                [this, choice = _choice, picture = button->getRenderFile()] { land(choice, picture); });
    if (_config.chosen)
        _config.chosen(_choice);
}

void ChoiceTray::land(int choice, const std::string& buttonPicture) {
    if (ui::ImageView* target = _config.target) {
        const std::string picture = _config.pictureOf ? _config.pictureOf(choice) : buttonPicture;
        if (!picture.empty())
            target->loadTexture(picture);
        target->setVisible(true);
    }
    // Outside the target check, so a tray without an object still shows the button after the first
    // flight.
    if (_config.finishShown == FinishShown::FIRST_LANDING)
        showFinish();
}

void ChoiceTray::showFinish() const {
    if (_finish)
        _finish->setVisible(true);
}

void ChoiceTray::onFinish(ui::Widget* button, ui::Widget::TouchEventType type) {
    if (type == ui::Widget::TouchEventType::BEGAN) {
        _kit.form()->ButtonAction(button);
        SoundManage::getInstance()->playSound(SOUND_BUTTON, false, false);
    }
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    if (!_config.parameterKey.empty()) {
        // PICTURE without a target stores an empty string, which showStoredPicture() treats as no
        // picture.
        const std::string value = _config.stored == Stored::INDEX ? std::to_string(_choice)
                                  : _config.target                ? _config.target->getRenderFile()
                                                                  : std::string();
        Player::getInstance()->addParameter(_config.parameterKey, value);
    }
    button->setTouchEnabled(false);
    if (_config.confirmed)
        _config.confirmed();
}

// When root or button is null, or the clone is no ImageView, it returns without running arrived.
void ChoiceTray::cloneAndFly(Node* root, ui::ImageView* button, const Node* target,
                             std::function<void()> arrived) {
    if (!root || !button)
        return;
    auto* copy = dynamic_cast<ui::ImageView*>(button->clone());
    if (!copy)
        return;
    copy->setTouchEnabled(false);
    copy->setTag(button->getTag());
    copy->loadTexture(button->getRenderFile());
    // Button, target and root may sit under different parents, so both ends go through world space
    // into root's space.
    copy->setPosition(root->convertToNodeSpace(GTools::getInstance()->toWorldPoint(button)));
    root->addChild(copy, 50);
    // Without a target the copy stays where it is for the flight time, and arrived still runs.
    const Vec2 end =
        target ? root->convertToNodeSpace(GTools::getInstance()->toWorldPoint(target)) : copy->getPosition();
    // arrived runs before the copy is removed, so the object has its new look before the copy
    // disappears.
    copy->runAction(Sequence::create(
        {MoveTo::create(FLIGHT_TIME, end), CallFunc::create(std::move(arrived)), RemoveSelf::create()}));
}

void ChoiceTray::showStoredPicture(ui::ImageView* object, const std::string& key) {
    const std::string picture = Player::getInstance()->getParameter(key);
    if (object && !picture.empty())
        object->loadTexture(picture);
}
