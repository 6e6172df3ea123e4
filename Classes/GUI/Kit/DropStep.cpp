/*
 * Runs one drag-and-drop step on the kit. open() makes the part the current tool and binds it to
 * one target, and the tool's trigger callback leads to onDropped(), which closes the step and
 * schedules the next. The callbacks capture this, so the object must outlive them.
 */
#include "GUI/Kit/DropStep.h"

#include "Common/GTools.h"
#include "Sound/SoundManage.h"

using namespace engine;

DropStep::DropStep(MiniGameKit& kit, Config config) : _kit(kit), _config(std::move(config)) {}

void DropStep::open() {
    _part = _kit.makeTool(_config.part, E_ITEM_NORMAL, 0);
    _kit.setCurrentWidget(_part);
    // Both are needed, because the next step is reached only through the drop.
    if (!_part || !_config.target)
        return;
    _part->_touchScale = _config.touchScale;
    _config.target->setTag(1);
    _kit.stepTargets().push_back(_config.target);
    _part->setTargetWidget(_config.target);
    _part->setOnItemTriggerCallback([this](ItemWidget* part) { onDropped(part); });
    if (_config.slideIn)
        _kit.slideIn(_part, _config.timing);
    else
        _part->setEnabled(true);
    if (_config.hintAtOnce)
        _kit.rearmHint();
}

void DropStep::onDropped(ItemWidget* part) {
    MiniGameKit::finishTool(part);
    part->_placeholder->setVisible(false);
    _config.target->setVisible(true);
    // A sound of 0 or less plays nothing.
    if (_config.sound > 0)
        SoundManage::getInstance()->playSound(_config.sound, false, false);
    if (_config.placed)
        _config.placed(part);
    if (_config.star == Star::AT_PART)
        _kit.starAt(GTools::getInstance()->toWorldPoint(part->_placeholder));
    else if (_config.star == Star::AT_TARGET)
        _kit.starAt(GTools::getInstance()->toWorldPoint(_config.target));
    _kit.after(_config.nextDelay, _config.next);
}
