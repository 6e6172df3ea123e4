#pragma once

#include "GUI/Kit/MiniGameKit.h"

#include <functional>
#include <string>

// Water, lather and dirt on an object, cleaned in up to three rubbing steps, each with its tool sliding
// in and ending as a tool step does (star, sound 29, the next after 1.0 s):
// - the watering can (when there is a water panel): the panel's children, hidden with tag 1 each, fade
//   in as each is rubbed once;
// - the brush (when there is a lather panel): the same with the lather;
// - the wiper (the rag, or the brush where the object has only dirt): the water and the lather, one rub
//   each, fade out when fully opaque; each dirt picture takes `dirtWork` rubs and either follows its
//   tag (opacity tag * 255 / dirtWork, hidden at 0) or fades out when its last rub leaves it opaque.
// A target's kind is its node integer tag: 0 water, 1 lather, 2 dirt.
class CleaningLayers {
public:
    enum Kind { WATER = 0, BUBBLE = 1, DIRT = 2 };
    enum class DirtLook { FOLLOWS_TAG, FADES_WHEN_DONE };
    struct Tool {
        std::string image; // in the tools panel
        EGameItemType type;
        int itemId;
    };

    struct Config {
        // Their children are the layers; null: no such step.
        engine::Node* water = nullptr;
        engine::Node* bubbles = nullptr;
        Tool wateringCan{"Img_Watering", E_ITEM_WATERING, 3};
        Tool brush{"Img_Brush", E_ITEM_BRUSH, 4};
        Tool wiper{"Img_Rag", E_ITEM_RAG, 5};
        MiniGameKit::TargetList dirt;
        int dirtWork = 100;
        DirtLook dirtLook = DirtLook::FOLLOWS_TAG;
        // The kit's step index of the first cleaning step.
        int firstStep = 0;
        // The hint is also re-armed as a tool starts sliding in, not only on its arrival.
        bool hintAtOnce = false;
        // Where each step's star goes; null: the window's centre.
        const engine::Node* starOn = nullptr;
        // 1.0 s after the wiper's step has ended.
        std::function<void()> done;
    };

    CleaningLayers(MiniGameKit& kit, Config config);

    // The first step there is.
    void start();

    // The panel's children, shown panel, hidden layers, tag 1 and kind `kind` each.
    static MiniGameKit::TargetList layerTargets(engine::Node* panel, Kind kind);
    // The wiper's targets in order: every water layer, every lather layer (opaque, tag 1), then each
    // dirt (tag `dirtWork`, kind dirt).
    static MiniGameKit::TargetList wipeTargets(const MiniGameKit::TargetList& water,
                                               const MiniGameKit::TargetList& bubbles,
                                               const MiniGameKit::TargetList& dirt, int dirtWork);
    // A watering or brushing step's reaction: a rubbed-out hidden layer fades in.
    static void reveal(engine::ui::Widget* target);
    // The wiper's reaction to the target it rubbed, after every move.
    void wipe(engine::ui::Widget* target) const;

private:
    void waterStep();
    void latherStep();
    void wipeStep();
    void runStep(const Tool& tool, std::function<void(engine::ui::Widget*)> reaction, bool everyMove,
                 std::function<void()> next);

    MiniGameKit& _kit;
    Config _config;
    MiniGameKit::TargetList _water;
    MiniGameKit::TargetList _bubbles;
    int _step = 0;
};
