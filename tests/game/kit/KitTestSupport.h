#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/MiniGameKit.h"
#include "game/rooms/RoomTestSupport.h"

#include <memory>
#include <string>

namespace kittest {

// A form holding only a kit on a test layout: the pieces under test are given to it as a room
// would give them.
class KitForm : public Form {
public:
    static KitForm* create(const std::string& layout) {
        auto* form = new KitForm();
        form->_layout = layout;
        return initOrRelease(form);
    }
    bool init() override {
        if (!Form::init())
            return false;
        kit = std::make_unique<MiniGameKit>(this, _layout);
        return true;
    }
    std::unique_ptr<MiniGameKit> kit;

private:
    KitForm() : Form(WINDOW_ID_TOILET_SINK) {}
    std::string _layout;
};

// The kit on "ui/UI_TestBoard.csb": a broken part inside an offset panel, a board of three slots
// with three loose pieces, and a link board of two wires.
class KitTest : public roomtest::RoomTest {
protected:
    explicit KitTest(const std::string& layout = "ui/UI_TestBoard.csb") {
        _form = KitForm::create(layout);
        _scene->addChild(_form);
        _harness.step();
        takeSounds();
    }
    MiniGameKit& kit() { return *_form->kit; }
    // A dropped piece flies onto its slot before it counts.
    void drop(const engine::Node* from, const engine::Node* to) {
        dragOnto(from, to);
        _harness.advance(0.8f);
    }
    KitForm* _form = nullptr;
};

} // namespace kittest
