/*
 * Runs a one-time task as a tap or a drag, chosen by whether a destination is set. start()
 * attaches the touch handling and schedules the hints, and both kinds of task end in finish().
 * That sets _done, the flag that silences pending hints and repeated touches. The form's timers
 * capture this, so the task must live as long as they are pending.
 */
#include "GUI/Kit/EntryTask.h"

#include "Common/GTools.h"
#include "GUI/Form.h"
#include "GUI/Item/ItemFactory.h"
#include "GUI/Kit/RoomServices.h"
#include "Sound/SoundManage.h"

using namespace engine;

EntryTask::EntryTask(Form* form, Config config) : _form(form), _config(std::move(config)) {}

void EntryTask::start() {
    if (!_config.node)
        return;
    if (_config.destination)
        startDrag();
    else
        startTap();
    // Each time counts from start(), not from the hint before it: {0, 3} shows one hint at once
    // and one 3 s later. Timers are not cancelled; showHint() checks _done as each one fires.
    for (const float at : _config.hintTimes) {
        if (at <= 0)
            showHint();
        else
            _form->delayExecute(_form, at, [this] { showHint(); });
    }
}

void EntryTask::startTap() {
    _config.node->setTouchEnabled(true);
    _config.node->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
        if (type != ui::Widget::TouchEventType::ENDED || _done)
            return;
        _config.node->setTouchEnabled(false);
        RoomServices::get().hideClick();
        if (_config.sound > 0)
            SoundManage::getInstance()->playSound(_config.sound, false, false);
        finish();
    });
}

void EntryTask::startDrag() {
    auto* image = dynamic_cast<ui::ImageView*>(_config.node);
    _tool = ItemFactory::getInstance()->create(image, E_ITEM_NORMAL, 0);
    if (!_tool)
        return;
    _tool->setTargetWidget(_config.destination);
    _tool->setEnabled(true);
    _tool->setOnItemTouchCallback([](ItemWidget*) { RoomServices::get().hideTrack(); });
    _tool->setOnItemReleaseCallback([this](ItemWidget* tool) {
        if (_done)
            return;
        // The default position is in the parent's coordinates, while the guide needs a world
        // point.
        const Node* parent = tool->_placeholder->getParent();
        const Vec2 home =
            parent ? parent->convertToWorldSpace(tool->getDefaultPosition()) : tool->getDefaultPosition();
        RoomServices::get().showSlideGuide(home, GTools::getInstance()->toWorldPoint(_config.destination));
    });
    _tool->setOnItemTriggerCallback([this](ItemWidget* tool) {
        tool->setEnabled(false);
        tool->_placeholder->setVisible(false);
        RoomServices::get().hideTrack();
        finish();
    });
}

void EntryTask::finish() {
    // Set before the hook runs, so that code called from it already sees isDone() as true.
    _done = true;
    if (_config.done)
        _config.done();
    _form->delayExecute(_form, HERO_DELAY, [this] {
        if (_config.heroEntrance)
            _config.heroEntrance();
    });
}

void EntryTask::showHint() const {
    if (_done)
        return;
    GTools* tools = GTools::getInstance();
    if (_config.destination)
        RoomServices::get().showSlideGuide(tools->toWorldPoint(_config.node),
                                           tools->toWorldPoint(_config.destination));
    else
        RoomServices::get().showClick(clickPoint());
}

Vec2 EntryTask::clickPoint() const {
    const Vec2 point = GTools::getInstance()->toWorldPoint(_config.node);
    if (!_config.clickAtCentre)
        return point;
    // A node at world point (200, 100) sized 80 by 60 gets its marker at (240, 130); its scale is
    // not counted.
    const Size size = _config.node->getContentSize();
    return point + Vec2(size.width / 2, size.height / 2);
}
