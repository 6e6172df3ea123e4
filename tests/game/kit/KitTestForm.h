/*
 * Puts a MiniGameKit on a given layout inside a bare form, and gives tests a fixture to reach it.
 * _form is null until a test calls open(), so that call must come before kit() or stars().
 */
#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/MiniGameKit.h"
#include "game/rooms/RoomTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace kittest {

// A form holding only the kit on a room's layout: no step of the room runs.
class KitForm : public Form {
public:
    static KitForm* create(const std::string& layout) { return initOrRelease(new KitForm(layout)); }
    // The kit is built after the base form is ready; if that fails, `kit` stays null.
    bool init() override {
        if (!Form::init())
            return false;
        kit = std::make_unique<MiniGameKit>(this, _layout);
        return true;
    }
    std::unique_ptr<MiniGameKit> kit;

private:
    explicit KitForm(std::string layout) : Form(WINDOW_ID_BASEMENT_STAIRS), _layout(std::move(layout)) {}
    // Kept from construction because init() takes no arguments and needs the layout then.
    std::string _layout;
};

class KitTest : public roomtest::RoomTest {
protected:
    void open(const std::string& layout) {
        _form = KitForm::create(layout);
        _scene->addChild(_form);
        _harness.step();
    }
    MiniGameKit& kit() { return *_form->kit; }
    engine::ui::ImageView* image(const std::string& name, engine::Node* under = nullptr) {
        // Gives null when the node found is not an ImageView.
        return dynamic_cast<engine::ui::ImageView*>(find(name, under));
    }
    float distance(const engine::Node* a, const engine::Node* b) const {
        return centre(a).distance(centre(b));
    }
    // World points of the step-end stars on the form.
    std::vector<engine::Vec2> stars() const {
        // Stars are recognised by z-order 100 alone, so another child at that order would count
        // too.
        std::vector<engine::Vec2> points;
        for (engine::Node* child : _form->getChildren())
            if (child->getLocalZOrder() == 100)
                points.push_back(child->getPosition());
        return points;
    }
    KitForm* _form = nullptr;
};

} // namespace kittest
