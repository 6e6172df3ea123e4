#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/DropStep.h"
#include "GUI/Kit/GestureChain.h"
#include "GUI/Kit/MiniGameKit.h"

#include <functional>
#include <memory>
#include <string>

// The toilet's fallen mirror in five steps: a nail put into the hole and hammered in with two hits,
// the mirror hung on it, glue rubbed over each of its strips until they show in full, and the cover
// fitted. The game ends with its own result and goes back to the room by itself.
class ToiletMirrorForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Toliet_Mirror.csb";
    static constexpr const char* NAIL_HALF_IN = "imgs/toilet/mirror/mirror_nail_2.png";
    static constexpr const char* NAIL_IN = "imgs/toilet/mirror/mirror_nail_3.png";
    static constexpr int HAMMER_ITEM = 7;
    static constexpr int GLUE_ITEM = 8;
    static constexpr int NAIL_HITS = 2;
    static constexpr int GLUE_WORK = 255;

    ToiletMirrorForm();
    static ToiletMirrorForm* create();
    ~ToiletMirrorForm() override;
    bool init() override;

    MiniGameKit& kit() { return *_kit; }

    void prepareTools1();
    void prepareTools2();
    void prepareTools3();
    void prepareTools4();
    void prepareTools5();
    void onScheduleGuide();

private:
    void createUI();
    // A part dragged onto its namesake under "Panel_Item", which then shows; `next` 1.0 s later.
    void dropStep(int step, const std::string& partName, const std::string& targetName,
                  MiniGameKit::SlideIn timing, std::function<void()> next);
    void showGameResult();

    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<DropStep> _drop;
    std::unique_ptr<GestureChain> _hammer;
    engine::ui::ImageView* _imgMirror = nullptr;
};
