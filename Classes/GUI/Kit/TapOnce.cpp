/*
 * Arms one node for a single completed tap and, when it comes, disarms the node before running the
 * room's reaction and scheduling the next step.
 */
#include "GUI/Kit/TapOnce.h"

#include "Sound/SoundManage.h"

using namespace engine;

TapOnce::TapOnce(MiniGameKit& kit, Config config) : _kit(kit), _config(std::move(config)) {}

void TapOnce::open() {
    if (_config.node) {
        _config.node->setTouchEnabled(true);
        _config.node->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) { onTouch(type); });
    }
    _kit.rearmHint();
}

void TapOnce::showHint() const {
    if (!_tapped)
        _kit.clickHint(_config.hintAt ? _config.hintAt : _config.node);
}

void TapOnce::onTouch(ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED || _tapped)
        return;
    // Set before any callback runs, so a second ENDED, or a hint asked for during the reaction,
    // does nothing.
    _tapped = true;
    _kit.cancelGuide();
    _config.node->setTouchEnabled(false);
    if (_config.sound > 0)
        SoundManage::getInstance()->playSound(_config.sound, false, false);
    if (_config.tapped)
        _config.tapped();
    _kit.after(_config.nextDelay, _config.next);
}
