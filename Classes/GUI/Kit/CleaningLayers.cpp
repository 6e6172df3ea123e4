/*
 * Chains up to three tool steps, water, lather and wipe, each started from the end of the one
 * before. The first two collect the children of their panels as hidden targets, which the tool
 * reveals; the wipe step takes those same widgets back, together with the dirt, as things to
 * remove. A target's tag holds the work left and its tagInt the kind, which wipe() reads to choose
 * the reaction. runStep() is the shared part: it builds the tool, binds the reaction and passes on
 * what comes next.
 */
#include "GUI/Kit/CleaningLayers.h"

#include "GUI/Kit/RubReactions.h"

using namespace engine;

CleaningLayers::CleaningLayers(MiniGameKit& kit, Config config) : _kit(kit), _config(std::move(config)) {}

void CleaningLayers::start() {
    if (_config.water)
        waterStep();
    else if (_config.bubbles)
        latherStep();
    else
        wipeStep();
}

void CleaningLayers::waterStep() {
    // _step advances only in steps that run, so a skipped layer leaves no gap: with firstStep 2
    // and _step 0 this is step 2, and the next one is 3 whether it lathers or wipes.
    _kit.beginStep(_config.firstStep + _step++);
    // Kept in a member as well, because wipeStep() needs these widgets after the step's own list
    // has moved on.
    _water = layerTargets(_config.water, WATER);
    _kit.stepTargets() = _water;
    runStep(_config.wateringCan, &CleaningLayers::reveal, false, [this] {
        if (_config.bubbles)
            latherStep();
        else
            wipeStep();
    });
}

void CleaningLayers::latherStep() {
    _kit.beginStep(_config.firstStep + _step++);
    _bubbles = layerTargets(_config.bubbles, BUBBLE);
    _kit.stepTargets() = _bubbles;
    runStep(_config.brush, &CleaningLayers::reveal, false, [this] { wipeStep(); });
}

void CleaningLayers::wipeStep() {
    _kit.beginStep(_config.firstStep + _step++);
    _kit.stepTargets() = wipeTargets(_water, _bubbles, _config.dirt, _config.dirtWork);
    // The dirt may change its look at every rub.
    runStep(
        _config.wiper, [this](ui::Widget* target) { wipe(target); }, true,
        [this] {
            // A copy: `done` may start a step that replaces this piece.
            if (std::function<void()> done = _config.done)
                done();
        });
}

void CleaningLayers::runStep(const Tool& tool, std::function<void(ui::Widget*)> reaction, bool everyMove,
                             std::function<void()> next) {
    ItemWidget* widget =
        _kit.makeTool(_kit.layout().image(tool.image, _kit.toolsPanel()), tool.type, tool.itemId);
    // Set even when null, so the kit doesn't go on holding the tool of the step before.
    _kit.setCurrentWidget(widget);
    if (!widget)
        return;
    widget->setDefaultPosition(_kit.markerPosition(1));
    // next isn't called here; endToolStep receives it once the work is done.
    _kit.bindWork(
        widget, std::move(reaction),
        [this, widget, next = std::move(next)] { _kit.endToolStep(widget, next, _config.starOn); },
        everyMove);
    _kit.slideIn(widget);
    if (_config.hintAtOnce)
        _kit.rearmHint();
}

// The panel is shown while its children are hidden, so that revealing a child is enough to see it.
// A null panel gives an empty list, and children that aren't widgets are left as they are.
MiniGameKit::TargetList CleaningLayers::layerTargets(Node* panel, Kind kind) {
    MiniGameKit::TargetList targets;
    if (!panel)
        return targets;
    panel->setVisible(true);
    for (Node* child : panel->getChildren())
        if (auto* target = dynamic_cast<ui::Widget*>(child)) {
            target->setVisible(false);
            target->setTag(1);
            target->setTagInt(kind);
            targets.push_back(target);
        }
    return targets;
}

MiniGameKit::TargetList CleaningLayers::wipeTargets(const MiniGameKit::TargetList& water,
                                                    const MiniGameKit::TargetList& bubbles,
                                                    const MiniGameKit::TargetList& dirt, int dirtWork) {
    MiniGameKit::TargetList targets;
    for (const MiniGameKit::TargetList* layers : {&water, &bubbles})
        for (ui::Widget* layer : *layers) {
            // The reveal steps used up these tags, and a target at 0 never collides; tag 1 makes
            // the layer take one more rub.
            layer->setOpacity(255);
            layer->setTag(1);
            targets.push_back(layer);
        }
    for (ui::Widget* spot : dirt)
        if (spot) {
            spot->setTag(dirtWork);
            spot->setTagInt(DIRT);
            targets.push_back(spot);
        }
    return targets;
}

// Static, so it can be passed as a plain function; it waits until the target's work is used up.
void CleaningLayers::reveal(ui::Widget* target) {
    if (target && target->getTag() < 1)
        RubReaction::fadeInOnce(target);
}

// With dirtWork 3 the rubs leave tags 2, 1 and 0: dirt that follows its tag changes at all three,
// other targets only at 0.
void CleaningLayers::wipe(ui::Widget* target) const {
    if (!target)
        return;
    if (target->getTagInt() == DIRT && _config.dirtLook == DirtLook::FOLLOWS_TAG) {
        RubReaction::opacityFollowsTag(target, _config.dirtWork);
        return;
    }
    if (target->getTag() < 1)
        RubReaction::fadeOutWhenOpaque(target);
}
