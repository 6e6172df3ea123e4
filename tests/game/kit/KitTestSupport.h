#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/MiniGameKit.h"
#include "game/rooms/RoomTestSupport.h"

#include <memory>
#include <string>
#include <vector>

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
    explicit KitTest(const std::string& layout = "ui/UI_TestBoard.csb") { open(layout); }
    // A fresh form on `layout` in place of the one open.
    void open(const std::string& layout) {
        if (_form)
            _form->removeFromParent();
        _form = KitForm::create(layout);
        _scene->addChild(_form);
        _harness.step();
        takeSounds();
    }
    MiniGameKit& kit() { return *_form->kit; }
    engine::ui::ImageView* image(const std::string& name, engine::Node* under = nullptr) {
        return dynamic_cast<engine::ui::ImageView*>(find(name, under));
    }
    float distance(const engine::Node* a, const engine::Node* b) const {
        return centre(a).distance(centre(b));
    }
    // World points of the step-end stars on the form.
    std::vector<engine::Vec2> stars() const {
        std::vector<engine::Vec2> points;
        for (engine::Node* child : _form->getChildren())
            if (child->getLocalZOrder() == 100)
                points.push_back(child->getPosition());
        return points;
    }
    // A dropped piece flies onto its slot before it counts.
    void drop(const engine::Node* from, const engine::Node* to) {
        dragOnto(from, to);
        _harness.advance(0.8f);
    }
    KitForm* _form = nullptr;
};

} // namespace kittest
