/*
 * Leads one tool through a series of targets. The constructor makes the tool and installs the hit
 * hooks, then each settleOn() call gives it another target, with _settled deciding whether it
 * slides in, moves on or will be finished.
 */
#include "GUI/Kit/GestureChain.h"

using namespace engine;

GestureChain::GestureChain(MiniGameKit& kit, Config config) : _kit(kit), _config(std::move(config)) {
    _tool = _kit.makeTool(_config.image, _config.type, _config.itemId);
    _kit.setCurrentWidget(_tool);
    if (!_tool)
        return;
    _tool->_touchScale = _config.touchScale;
    // The hooks ask the tool for its target at the time of the hit, so one installation serves the
    // whole series.
    if (_config.hitBegan)
        _tool->setOnItemHitBeganCallback(
            [this](ItemWidget* tool) { _config.hitBegan(tool->getTargetWidget()); });
    if (_config.hit)
        _tool->setOnItemHitCallback([this](ItemWidget* tool) { _config.hit(tool->getTargetWidget()); });
}

void GestureChain::settleOn(ui::Widget* target, TargetHook finished) {
    if (!_tool || !target)
        return;
    // Read before the increment: with two targets the calls give first then last, as 1 >= 2 fails
    // and 2 >= 2 holds.
    const bool first = _settled == 0;
    const bool last = ++_settled >= _config.targets;
    target->setTag(_config.hits);
    _kit.stepTargets().push_back(target);
    _kit.setCurrentWidget(_tool);
    _tool->_isRestoreAfterHit = last || _config.homeBetweenTargets;
    _tool->setOnFinishTriggerAnimationCallback(
        [this, target, last, finished = std::move(finished)](ItemWidget* tool) {
            _kit.cancelGuide();
            if (last)
                MiniGameKit::finishTool(tool);
            if (finished)
                finished(target);
        });
    if (first) {
        _tool->setTargetWidget(target);
        _kit.slideIn(_tool, _config.slideIn);
    } else {
        _tool->changeTargetWidget(target);
    }
}
