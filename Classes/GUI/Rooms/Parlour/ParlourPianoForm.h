#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/BoardPuzzle.h"
#include "GUI/Kit/GestureChain.h"
#include "GUI/Kit/LinkPuzzle.h"
#include "GUI/Kit/MiniGameKit.h"

#include <memory>
#include <string>

// The parlour's piano in seven steps: three broken keys pulled out with the pliers, which move on
// from key to key by themselves; five new keys fitted on a keyboard board; two nuts taken out with
// the screwdriver, each dropping out of sight; five springs linked on a spring board. Only the end
// of the repair plays its sound and star; the steps between have none.
class ParlourPianoForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Parlour_Piano.csb";
    static constexpr int PLIERS_ITEM = 12;
    static constexpr int SCREWDRIVER_ITEM = 13;
    static constexpr int KEYS = 3;
    static constexpr int KEY_PIECES = 5;
    static constexpr int NUTS = 2;
    static constexpr int SPRINGS = 5;
    static constexpr int SOUND_SPRINGS_DONE = 402;

    ParlourPianoForm();
    static ParlourPianoForm* create();
    ~ParlourPianoForm() override;
    bool init() override;

    MiniGameKit& kit() { return *_kit; }

    void prepareTools1();
    void prepareTools2();
    void prepareTools3();
    void prepareTools4();
    void prepareTools5();
    void prepareTools6();
    void prepareTools7();
    // The keyboard board has closed: the keyboard shows repaired.
    void finishFixKeyboard();
    // The spring board has closed: the springs show repaired and the repair ends.
    void finishSpringLink();
    void onScheduleGuide();

private:
    void createUI();
    engine::ui::Widget* item(const std::string& name) const;
    // Key `number` shows pulled out, then `next` follows.
    void pullKey(int step, int number, void (ParlourPianoForm::*next)());
    // Nut `number` drops away, then `next` follows.
    void removeNut(int step, int number, void (ParlourPianoForm::*next)());
    void swapLook(const std::string& hidden, const std::string& shown) const;

    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<GestureChain> _pliers;
    std::unique_ptr<GestureChain> _screwdriver;
    std::unique_ptr<BoardPuzzle> _keyboard;
    std::unique_ptr<LinkPuzzle> _springs;
};
