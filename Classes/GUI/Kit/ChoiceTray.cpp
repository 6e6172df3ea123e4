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

ChoiceTray::ChoiceTray(MiniGameKit& kit, Config config) : _kit(kit), _config(std::move(config)) {}

void ChoiceTray::open() {
    for (int i = 1; i <= _config.count; ++i) {
        ui::ImageView* button =
            _kit.layout().image(RoomLayout::numbered(_config.buttonPattern, i), _config.tray);
        if (!button)
            continue;
        button->setTag(i + _config.tagOffset);
        button->setTouchEnabled(true);
        button->addTouchEventListener(
            [this, button](Ref*, ui::Widget::TouchEventType type) { onButton(button, type); });
    }
    if (ui::Widget* finish = _kit.layout().widget("Btn_Finish"))
        finish->addTouchEventListener(
            [this, finish](Ref*, ui::Widget::TouchEventType type) { onFinish(finish, type); });
}

void ChoiceTray::onButton(ui::ImageView* button, ui::Widget::TouchEventType type) {
    if (type == ui::Widget::TouchEventType::BEGAN)
        SoundManage::getInstance()->playSound(SOUND_BUTTON, false, false);
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    _choice = button->getTag();
    ui::ImageView* target = _config.target;
    const std::string picture = button->getRenderFile();
    cloneAndFly(_kit.root(), button, target, [target, picture] {
        if (target)
            target->loadTexture(picture);
    });
    if (_config.chosen)
        _config.chosen(_choice);
}

void ChoiceTray::onFinish(ui::Widget* button, ui::Widget::TouchEventType type) {
    if (type == ui::Widget::TouchEventType::BEGAN)
        _kit.form()->ButtonAction(button);
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    if (!_config.parameterKey.empty())
        Player::getInstance()->addParameter(_config.parameterKey, std::to_string(_choice));
    button->setTouchEnabled(false);
    if (_config.confirmed)
        _config.confirmed();
}

void ChoiceTray::cloneAndFly(Node* root, ui::ImageView* button, const Node* target,
                             std::function<void()> arrived) {
    if (!root || !button)
        return;
    auto* copy = dynamic_cast<ui::ImageView*>(button->clone());
    if (!copy)
        return;
    copy->setTouchEnabled(false);
    copy->loadTexture(button->getRenderFile());
    copy->setPosition(root->convertToNodeSpace(GTools::getInstance()->toWorldPoint(button)));
    root->addChild(copy, 50);
    const Vec2 end =
        target ? root->convertToNodeSpace(GTools::getInstance()->toWorldPoint(target)) : copy->getPosition();
    copy->runAction(Sequence::create(
        {MoveTo::create(FLIGHT_TIME, end), CallFunc::create(std::move(arrived)), RemoveSelf::create()}));
}
