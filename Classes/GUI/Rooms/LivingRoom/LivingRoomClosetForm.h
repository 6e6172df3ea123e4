#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/CleaningLayers.h"
#include "GUI/Kit/DropStep.h"
#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/SlotTray.h"

#include <memory>
#include <string>
#include <vector>

// The living room's wardrobe in eight steps: the clothes rail hung, four clothes each on its own hook,
// four socks into any free drawer slot (the drawer then closes), the two doors fitted one after the
// other, then the wardrobe watered, lathered and wiped clean, the dirt on the doors fading rub by rub.
class LivingRoomClosetForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_LivingRoom_Closet.csb";
    static constexpr const char* CLOSED_DRAWER = "imgs/livingroom/closet/chouti_01.png";
    static constexpr int PIECES = 4;

    LivingRoomClosetForm();
    static LivingRoomClosetForm* create();
    ~LivingRoomClosetForm() override;
    bool init() override;

    MiniGameKit& kit() { return *_kit; }

    void prepareTools1();
    void prepareTools2();
    void prepareTools3();
    void prepareTools4();
    void prepareTools5();
    // Steps 6 to 8: water, lather and the rag.
    void prepareTools6();
    void onScheduleGuide();

private:
    void createUI();
    engine::ui::Widget* item(const std::string& name) const;
    // Steps 1, 4 and 5: one piece onto its one place (the rail where it lies, the doors sliding in),
    // then the next step after 1.0 s.
    void fitPiece(int step, const std::string& name, bool slideIn, void (LivingRoomClosetForm::*next)());
    // Steps 2 and 3: the tray comes in from the right; its pieces go into `slots`.
    void openTray(engine::Node* tray, MiniGameKit::TargetList slots, bool anyFreeSlot,
                  std::function<void()> done);
    static void leaveTray(engine::Node* tray);
    void closeDrawer();
    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<DropStep> _drop;
    std::unique_ptr<SlotTray> _tray;
    engine::ui::ImageView* _drawer = nullptr;
    std::unique_ptr<CleaningLayers> _cleaning;
};
