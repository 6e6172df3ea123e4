#pragma once

#include "GUI/Form.h"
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
    static constexpr int WATERING_ITEM = 3;
    static constexpr int BRUSH_ITEM = 4;
    static constexpr int RAG_ITEM = 5;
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
    void prepareTools6();
    void prepareTools7();
    void prepareTools8();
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
    // Steps 6 to 8: a rubbing tool slides in over `targets`; each rub runs `reaction`.
    void clean(int step, const std::string& toolName, EGameItemType type, int itemId,
               const MiniGameKit::TargetList& targets, void (*reaction)(engine::ui::Widget*),
               std::function<void()> next);

    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<DropStep> _drop;
    std::unique_ptr<SlotTray> _tray;
    engine::ui::ImageView* _drawer = nullptr;
    MiniGameKit::TargetList _waterLayers;
    MiniGameKit::TargetList _bubbleLayers;
};
