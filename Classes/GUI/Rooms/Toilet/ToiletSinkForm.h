#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/BoardPuzzle.h"
#include "GUI/Kit/ChoiceTray.h"
#include "GUI/Kit/DropStep.h"
#include "GUI/Kit/GestureChain.h"
#include "GUI/Kit/MiniGameKit.h"

#include <memory>

// The toilet's wash basin in five steps: the screw panel under it loosened with the wrench, five
// pipe pieces fitted on a board that pops out of the broken pipe, the basin brushed clean, the new
// tap fitted and its style picked. The style is kept for the room, whose sink then wears it. The
// game ends with its own result and goes back to the room by itself.
class ToiletSinkForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Toilet_Sink.csb";
    static constexpr const char* TAP_PARAMETER = "Toliet_SinkTap";
    static constexpr int WRENCH_ITEM = 9;
    static constexpr int BRUSH_ITEM = 15;
    static constexpr int SCREW_HITS = 3;
    static constexpr int PIPES = 5;
    static constexpr int DIRT_WORK = 255;
    static constexpr int TAP_STYLES = 6;

    ToiletSinkForm();
    static ToiletSinkForm* create();
    ~ToiletSinkForm() override;
    bool init() override;

    MiniGameKit& kit() { return *_kit; }

    void prepareTools1();
    void prepareTools2();
    void finishUsingTools2();
    void prepareTools3();
    void prepareTools4();
    void prepareTools5();
    void onScheduleGuide();

private:
    void createUI();
    void showGameResult();

    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<GestureChain> _wrench;
    std::unique_ptr<BoardPuzzle> _pipes;
    std::unique_ptr<DropStep> _tap;
    std::unique_ptr<ChoiceTray> _tapStyles;
    engine::ui::ImageView* _imgSink = nullptr;
};
