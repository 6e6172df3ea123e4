#include "Testing/InputScript.h"
#include "Base/Log.h"
#include "Events/EventDispatcher.h"
#include "Events/EventListener.h"
#include "Events/Touch.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Testing/LogCapture.h"
#include "Testing/TestHarness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

TEST(InputScriptParse, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    auto script =
        InputScript::parse("# warm-up\n\ntap 10 20\ntap 1 2 3\ndown 1 5 6\nmove 1 7 8\nup 1 9 10\n"
                           "drag 0 0 100 50 0.5 10\ndrag 0 0 1 1 0.1\nkey back\nwait 1.5\nshot hall\n"
                           "tapnode Btn_Close\n",
                           "all.txt");
    ASSERT_TRUE(script);
    using K = InputScript::Kind;
    std::vector<K> kinds;
    for (const auto& command : script->getCommands())
        kinds.push_back(command.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Tap, K::Tap, K::Down, K::Move, K::Up, K::Drag, K::Drag, K::Back,
                                     K::Wait, K::Shot, K::TapNode}));
    const auto& commands = script->getCommands();
    EXPECT_EQ(commands[1].id, 3);
    EXPECT_EQ(commands[2].from, Vec2(5, 6));
    EXPECT_EQ(commands[5].to, Vec2(100, 50));
    EXPECT_EQ(commands[5].moves, 10);
    EXPECT_EQ(commands[6].moves, 1);
    EXPECT_FLOAT_EQ(commands[8].seconds, 1.5f);
    EXPECT_EQ(commands[9].name, "hall");
    EXPECT_EQ(commands[10].line, 13);
}

class InputScriptRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(InputScriptRejects, ABadLineRejectsTheScriptNamingTheLine) {
    LogCapture capture;
    EXPECT_FALSE(InputScript::parse(std::string("tap 1 1\n") + GetParam() + "\n", "bad.txt"));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("\"bad.txt\": line 2"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Lines, InputScriptRejects,
                         ::testing::Values("jump 1 2", "tap 1", "tap 1 2 3 4", "down 1 2", "drag 0 0 1 1",
                                           "drag 0 0 1 1 -1", "drag 0 0 1 1 0.5 0", "key home", "wait",
                                           "wait nan", "wait 99999", "shot", "shot ../escape", "tap nan 1",
                                           "tapnode"));

TEST(InputScriptLoad, MissingFileIsLogged) {
    LogCapture capture;
    EXPECT_FALSE(InputScript::load("scripts/none.txt"));
    EXPECT_EQ(capture.lines().size(), 1u);
}

// Records the touches the scene hears and the wall-clock time of each.
class InputScriptRun : public ::testing::Test {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* t) { return record("began", t); };
        listener->onTouchMoved = [this](Touch* t) { record("moved", t); };
        listener->onTouchEnded = [this](Touch* t) { record("ended", t); };
        _harness.director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
        _harness.director()->runWithScene(scene);
        _harness.step();
    }
    bool record(const char* phase, Touch* touch) {
        _heard.push_back(formatString("%s %g %g @%lld", phase, touch->getLocation().x, touch->getLocation().y,
                                      static_cast<long long>(_harness.wallClockMillis())));
        return true;
    }
    std::vector<std::string> run(const std::string& text) {
        _heard.clear();
        EXPECT_TRUE(InputScript::parse(text, "run.txt")->run(_harness, "/tmp"));
        return _heard;
    }
    TestHarness _harness;
    std::vector<std::string> _heard;
};

TEST_F(InputScriptRun, PlaysAtFixedFramesSoReplaysMatch) {
    const std::string text = "down 0 10 10\nwait 0.5\nmove 0 20 20\nup 0 20 20\n";
    std::vector<std::string> first = run(text);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].substr(0, 11), "began 10 10");
    EXPECT_EQ(first[2].substr(0, 11), "ended 20 20");
    // Half a second of frames lies between the down and the move.
    long long down = std::stoll(first[0].substr(first[0].find('@') + 1));
    long long move = std::stoll(first[1].substr(first[1].find('@') + 1));
    EXPECT_NEAR(static_cast<double>(move - down), 500.0, 17.0);
}

TEST_F(InputScriptRun, MissingNodeFailsTheRunButPlaysTheRest) {
    LogCapture capture;
    auto script = InputScript::parse("tapnode Nowhere\ntap 5 5\n", "run.txt");
    EXPECT_FALSE(script->run(_harness, "/tmp"));
    EXPECT_EQ(_heard.size(), 2u);
}
