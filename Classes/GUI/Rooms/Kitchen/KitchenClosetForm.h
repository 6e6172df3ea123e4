#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/CleaningLayers.h"
#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/SlotTray.h"

#include <memory>
#include <vector>

// The kitchen's broken closet in seven steps: four shelf boards each onto its own shelf, four spice
// jars and four cups into any free place of their shelves, the four doors fitted one after another,
// then the closet watered, lathered with the brush and wiped clean with the rag.
class KitchenClosetForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Kitchen_Closet.csb";
    static constexpr int DOORS = 4;
    static constexpr int DOOR_DIRT_WORK = 3;

    KitchenClosetForm();
    static KitchenClosetForm* create();
    ~KitchenClosetForm() override;
    bool init() override;

    MiniGameKit& kit() { return *_kit; }
    int doorIndex() const { return _doorIndex; }

    void prepareTools1();
    void prepareTools2();
    void prepareTools3();
    void prepareTools4();
    // Steps 5 to 7: water, lather and the rag.
    void prepareTools5();
    void onScheduleGuide();

private:
    void createUI();
    engine::Node* closetPart(const std::string& name) const;
    // Jars or cups from a tray rising from below into any free place of `first`..`first + 5`.
    void fillShelf(int step, const std::string& trayName, const std::string& partPattern, int firstSlot,
                   int sound, float trayExit, std::function<void()> next);
    void showStep4Animation();
    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<SlotTray> _tray;
    std::unique_ptr<CleaningLayers> _cleaning;
    engine::Node* _closet = nullptr;
    int _doorIndex = 0;
};
