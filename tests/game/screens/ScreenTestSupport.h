#pragma once

#include "Testing/LogCapture.h"
#include "UI/Text.h"
#include "game/screens/ScreensTestSupport.h"

#include <string>

// The screens that stand on their own (hall, home, night, snapshot, parents' gate, preview), played
// on a plain running scene and found by name; the log is kept for the lines they write.
class ScreenTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        _scene = engine::Scene::create();
        _harness.director()->runWithScene(_scene);
        _harness.step();
    }

    engine::Node* find(const std::string& name) const { return _harness.findByName(name); }
    template <typename T> T* findAs(const std::string& name) const { return dynamic_cast<T*>(find(name)); }
    std::string textOf(const std::string& name) const {
        auto* text = findAs<engine::ui::Text>(name);
        return text ? text->getString() : "<no text " + name + ">";
    }
    static engine::Vec2 centreOf(const engine::Node* node) { return engine::TestHarness::centreOf(node); }

    engine::LogCapture _log;
    engine::Scene* _scene = nullptr;
};
