#pragma once

#include "Data/SaveMapping.h"
#include "GUI/Kit/RoomLayout.h"
#include "GUI/RoleArmature.h"
#include "Skeleton/SkeletonNode.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class Form;

// The room hub's rules, owned by each room's hub form: the three objects as skeletons (looks from
// their Window rows), their touch panels in "Panel_Location", the hero's walk in, the puffs over
// the broken objects, the celebration of the object just repaired, the zoom into a broken object's
// game, and the room result once the clapping hero is tapped. A room gives its entry task, its
// returning display and its looks as hooks.
//
// States: 0 entry task, 1 hero arrived, 2 objects choosable, 3 room finished (the hero claps).
class HubCore {
public:
    struct Object {
        int windowId = 0;
        std::string panelName;
    };

    struct Config {
        std::string layoutFile;
        std::array<Object, 3> objects;
        // Extra z-orders by name beyond "Img_Bg" 0, "Panel_Item" 10 and "Panel_Location" 99.
        std::vector<std::pair<std::string, int>> zOrders;
        SAVE_ID finishKey = SAVE_ID_MODULE_RESTROOM_FINISH;
        float popupDelay = 1.0f;
        bool moduleFinishNarrator = false;
        // Sound 21 as the hero is placed (true) or 0.5 s later as he starts walking (false).
        bool heroSoundAtPlacement = false;
        // The hero's parent and z; null parent: "Panel_Location".
        std::function<engine::Node*()> heroParent;
        int heroZ = 0;

        // Fresh visit: the room's entry task; it calls heroEntrance() when done.
        std::function<void()> startEntryTask;
        // Returning visit: the entry task shown done (the hero then walks in at once).
        std::function<void()> showEntryDone;
        // The look of a fixed object (its skin, its celebration). True: the room has shown it; false or
        // empty: FixedStatusAnimation loops (when building, the fixed loop already plays).
        std::function<bool(int windowId, engine::SkeletonNode* skeleton, bool celebrating)> showFixed;
        // A tap on a fixed object with a ClickAnimation. True: the room has played it; false or empty:
        // ClickAnimation once, then the fixed loop.
        std::function<bool(int windowId, engine::SkeletonNode* skeleton, engine::ui::Widget* panel)> fixedTap;
    };

    static constexpr const char* PARTICLE_FIXED = "effect/finishFix/effect_xiuliwancheng.plist";
    static constexpr const char* PARTICLE_JUST_FIXED = "effect/finishFix/effect_dabuwancheng.plist";
    static constexpr const char* PARTICLE_CHOSEN = "effect/clickFixTarget/effect_xiuliduixiang.plist";

    HubCore(Form* form, Config config);

    // Layout, z-orders, skeletons, panels, then the entry task or the hero entrance.
    void build();
    const RoomLayout& layout() const { return _layout; }
    engine::Node* itemPanel() const { return _itemPanel; }
    engine::Node* locationPanel() const { return _locationPanel; }
    int hubState() const { return _hubState; }
    RoleArmature* hero() const { return _hero; }
    engine::SkeletonNode* skeleton(int windowId) const;
    engine::ui::Widget* panel(int windowId) const;

    void heroEntrance();
    void gameReadyAnimation();
    void onTouchSubModuleItemCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void showResultLayer();

    // Skin of a stored choice: "%02d" of index + 1 for 0..maxIndex, "01" for anything else that
    // reads as a number, empty (no change) for empty text.
    static std::string skinFor(const std::string& text, int maxIndex);

private:
    bool isFresh() const;
    // The listed object just repaired; 0 for none.
    int justFinishedObject() const;
    void buildObject(std::size_t index);
    void explode(std::size_t index);
    void celebrate(int windowId);
    void finale();
    void chooseBroken(engine::ui::Widget* panel);
    void onHeroTapped();
    void heroArrived();

    Form* _form;
    Config _config;
    RoomLayout _layout;
    engine::Node* _itemPanel = nullptr;
    engine::Node* _locationPanel = nullptr;
    std::array<engine::SkeletonNode*, 3> _skeletons{};
    std::array<engine::ui::Widget*, 3> _panels{};
    RoleArmature* _hero = nullptr;
    int _hubState = 0;
    int _chosenObject = 0;
    bool _resultStarted = false;
};
