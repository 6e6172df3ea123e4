#pragma once

#include "GUI/Item/ItemWidget.h"
#include "GUI/Kit/RoomLayout.h"

#include <functional>
#include <string>
#include <vector>

class Form;

// What every repair game does around its steps, owned by the game's form: the layout and its three
// panels, the step's lists, the idle hint (shown once, 1.5 s after the player's last action), tools
// that slide in from their start marker to their station, the star at a step's end, and the result
// with the object-done popup and the way back to the room hub.
//
// Marker "Img_Localtion_DotN" is looked up under "Panel_Localtion" (a layout may hold a second node of
// that name elsewhere, such as a landing point inside a bin).
class MiniGameKit {
public:
    static constexpr const char* STAR = "animation/effect_wancheng_star.plist";
    static constexpr float HINT_DELAY = 1.5f;
    static constexpr float NEXT_STEP_DELAY = 1.0f;

    using TargetList = std::vector<engine::ui::Widget*>;

    // Loads the layout at z 1 and finds "Panel_Tools", "Panel_Item" (which a game may leave out) and
    // "Panel_Localtion".
    MiniGameKit(Form* form, const std::string& layoutFile);

    Form* form() const { return _form; }
    const RoomLayout& layout() const { return _layout; }
    engine::ui::Widget* root() const { return _layout.root(); }
    engine::Node* toolsPanel() const { return _toolsPanel; }
    engine::Node* itemPanel() const { return _itemPanel; }
    engine::Node* markerPanel() const { return _markerPanel; }

    // --- steps
    // Step index set, targets and tools emptied.
    void beginStep(int index);
    int stepIndex() const { return _stepIndex; }
    ItemWidget* currentWidget() const { return _currentWidget; }
    void setCurrentWidget(ItemWidget* tool) { _currentWidget = tool; }
    TargetList& stepTargets() { return _stepTargets; }
    std::vector<ItemWidget*>& stepTools() { return _stepTools; }
    // Runs `next` on the form after `seconds`.
    void after(float seconds, std::function<void()> next);

    // --- hints: `hint` is the form's onScheduleGuide
    void setHint(std::function<void()> hint) { _hint = std::move(hint); }
    // Withdraws the hint overlay's markers and every schedule of the form (its actions stay).
    void cancelGuide();
    // cancelGuide, then the hint once after 1.5 s.
    void rearmHint();
    void slideHint(const engine::Node* from, const engine::Node* to) const;
    // The hand from the step's tool to its first target; nothing without a tool.
    void toolHint() const;
    void clickHint(const engine::Node* at) const;
    // The indicator on one target with work left, drawn with rand() % count; nothing when none.
    void indicatorHint(const TargetList& targets) const;

    // --- tools
    engine::Vec2 markerPosition(int number, const char* pattern = "Img_Localtion_Dot%d") const;
    // The image made a tool with the kit's hooks: touch cancels the hint, release re-arms it.
    ItemWidget* makeTool(engine::ui::ImageView* image, EGameItemType type, int itemId);
    struct SlideIn {
        float wait = 1.0f;
        float move = 0.5f;
        // Marker numbers of the start and the station, and the markers' name.
        int from = 1;
        int to = 2;
        const char* markers = "Img_Localtion_Dot%d";
    };
    // Placed at its start marker (Dot1), disabled, slides to its station (Dot2) after `wait`; on
    // arrival its home is the station, the hint is re-armed and it takes touches.
    void slideIn(ItemWidget* tool, SlideIn timing);
    void slideIn(ItemWidget* tool) { slideIn(tool, SlideIn{}); }
    // Disabled and finished.
    static void finishTool(ItemWidget* tool);
    // Finished and flown home (a finished tool hides there).
    static void retire(ItemWidget* tool);
    // The step's targets become the tool's; on each trigger a collided target whose work is done
    // gets `reaction` (which must run at most once itself), then the hint is re-armed while work is
    // left, else `done` runs. With `everyMove` the collided target gets `reaction` after every move
    // (its look follows the work left).
    void bindWork(ItemWidget* tool, std::function<void(engine::ui::Widget*)> reaction,
                  std::function<void()> done, bool everyMove = false);

    // --- step ends
    void starAt(const engine::Vec2& worldPoint) const;
    void starAtCentre() const;
    // Sounds stopped, hint withdrawn, the tool retired, the star at the centre (or at `starOn`),
    // sound 29, then `next` after 1.0 s.
    void endToolStep(ItemWidget* tool, std::function<void()> next, const engine::Node* starOn = nullptr);

    // --- the end of the repair
    // Step-finish narrator, justFinished, then the object-done popup whose close reopens the hub.
    void showGameResult();
    // The same without the popup (the toilet's games): the result cover, and the room hub after 2.0 s.
    void showGameResultWithoutPopup();
    static constexpr float DIRECT_RESULT_DELAY = 2.0f;
    // The room hub of the object being repaired (the current sub-module).
    static void returnToHub();

    // --- work left on targets (a target's tag)
    static TargetList withWorkLeft(const TargetList& targets);
    static bool anyWorkLeft(const TargetList& targets) { return !withWorkLeft(targets).empty(); }
    // Element rand() % size; null for an empty list.
    template <typename T> static T pick(const std::vector<T>& list) {
        return list.empty() ? T{} : list[static_cast<std::size_t>(randomIndex(list.size()))];
    }
    static int randomIndex(std::size_t size);

private:
    Form* _form;
    RoomLayout _layout;
    engine::Node* _toolsPanel = nullptr;
    engine::Node* _itemPanel = nullptr;
    engine::Node* _markerPanel = nullptr;
    int _stepIndex = 0;
    ItemWidget* _currentWidget = nullptr;
    TargetList _stepTargets;
    std::vector<ItemWidget*> _stepTools;
    std::function<void()> _hint;
};
