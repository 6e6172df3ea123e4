#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/CleaningLayers.h"
#include "GUI/Kit/DropStep.h"
#include "GUI/Kit/LinkPuzzle.h"
#include "GUI/Kit/MiniGameKit.h"
#include "UI/Timeline.h"

#include <memory>
#include <string>

// The parlour's television in six steps: a new wire into the wire box, four wires linked on a
// board, water poured over the screen, lather brushed on, everything wiped off with a rag (the dust
// takes five rubs), and three presses of the remote that switch the set through its settings; the
// third shows the logo animation clipped to the screen's logo, whose end closes the repair. The
// form's own timeline, run on "Panel_Item", gives the set its look at each stage.
class ParlourTvForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Parlour_Tv.csb";
    static constexpr const char* LOGO_SKELETON = "skeleton/zqlogo/zq_1.json";
    static constexpr const char* LOGO_ATLAS = "skeleton/zqlogo/zq_1.atlas";
    static constexpr const char* LOGO_ANIMATION = "animation2";
    static constexpr int WIRES = 4;
    static constexpr int DUST_RUBS = 5;

    ParlourTvForm();
    static ParlourTvForm* create();
    ~ParlourTvForm() override;
    bool init() override;

    MiniGameKit& kit() { return *_kit; }
    int pressCount() const { return _pressCount; }
    engine::ui::Timeline* tvTimeline() const { return _tvTimeline.get(); }

    void prepareTools1();
    void prepareTools2();
    // Steps 3 to 5: water, lather and the rag.
    void prepareTools3();
    void prepareTools6();
    // The wire board has closed: the set shows its repaired wiring.
    void finishWireRepaire();
    void onScheduleGuide();
    // The third press's logo animation, clipped to the screen's logo; its end ends the repair.
    void showLogo();

private:
    void createUI();
    void playTv(const std::string& animation, bool loop);
    void onRemoteTouched(engine::ui::Widget::TouchEventType type);

    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<DropStep> _wire;
    std::unique_ptr<LinkPuzzle> _puzzle;
    engine::RefPtr<engine::ui::Timeline> _tvTimeline;
    std::unique_ptr<CleaningLayers> _cleaning;
    engine::ui::Widget* _controller = nullptr;
    int _pressCount = 0;
};
