/*
 * Tests text scripts that play touches into a scene: first how the text becomes commands and which
 * lines are refused, then what playback does. A script goes through parse and then run, which
 * drives a TestHarness frame by frame; the listener set up in InputScriptRun writes down what
 * arrives, and the tests compare those strings. InputScriptNodes builds on that fixture with a
 * small tree of named nodes, for the commands that find their targets by path. Nodes have to be in
 * place before a script that names them is played.
 */
#include "Testing/InputScript.h"
#include "Base/Log.h"
#include "Events/EventDispatcher.h"
#include "Events/EventListener.h"
#include "Events/Touch.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Testing/LogCapture.h"
#include "Testing/TestHarness.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

TEST(InputScriptParse, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    auto script = InputScript::parse(
        "# warm-up\n\ntap 10 20\ntap 1 2 3\ndown 1 5 6\nmove 1 7 8\nup 1 9 10\n"
        "drag 0 0 100 50 0.5 10\ndrag 0 0 1 1 0.1\nkey back\nwait 1.5\nshot hall\n"
        "tapnode Btn_Close\ndragnode Panel_Tools/Img_Saw Img_Leg 0.5 4\n"
        "dragnode A B 1\nrubnode Img_Rag Panel_Door/Img_Door_1 2\nexpect Panel_Menu/Btn_Back\n",
        "all.txt");
    ASSERT_TRUE(script);
    using K = InputScript::Kind;
    // Comparing the kinds as one list also proves that the comment and the blank line produced no
    // command of their own.
    std::vector<K> kinds;
    for (const auto& command : script->getCommands())
        kinds.push_back(command.kind);
    EXPECT_EQ(kinds,
              (std::vector<K>{K::Tap, K::Tap, K::Down, K::Move, K::Up, K::Drag, K::Drag, K::Back, K::Wait,
                              K::Shot, K::TapNode, K::DragNode, K::DragNode, K::RubNode, K::Expect}));
    const auto& commands = script->getCommands();
    // In a tap the touch id is an optional last number, while down, move and up take it first, so
    // "down 1 5 6" is touch 1 at (5, 6).
    EXPECT_EQ(commands[1].id, 3);
    EXPECT_EQ(commands[2].from, Vec2(5, 6));
    EXPECT_EQ(commands[5].to, Vec2(100, 50));
    // The number after a drag's seconds is its count of moves; left out, as in the next command,
    // it is 1.
    EXPECT_EQ(commands[5].moves, 10);
    EXPECT_EQ(commands[6].moves, 1);
    EXPECT_FLOAT_EQ(commands[8].seconds, 1.5f);
    EXPECT_EQ(commands[9].name, "hall");
    EXPECT_EQ(commands[10].line, 13);
    EXPECT_EQ(commands[11].name, "Panel_Tools/Img_Saw");
    EXPECT_EQ(commands[11].toName, "Img_Leg");
    EXPECT_EQ(commands[11].moves, 4);
    EXPECT_EQ(commands[12].moves, 1);
    EXPECT_FLOAT_EQ(commands[13].seconds, 2.0f);
    EXPECT_EQ(commands[13].toName, "Panel_Door/Img_Door_1");
    EXPECT_EQ(commands[14].name, "Panel_Menu/Btn_Back");
}

class InputScriptRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(InputScriptRejects, ABadLineRejectsTheScriptNamingTheLine) {
    LogCapture capture;
    EXPECT_FALSE(InputScript::parse(std::string("tap 1 1\n") + GetParam() + "\n", "bad.txt"));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("\"bad.txt\": line 2"), std::string::npos);
}

// The faults are unknown commands and keys, too few or too many arguments, negative times, zero
// moves, numbers that are not finite, and a shot name that would leave the output folder. There is
// also an upper limit for wait: 99999 is refused here, while WaitRunsWholeFrames plays 3600.
INSTANTIATE_TEST_SUITE_P(Lines, InputScriptRejects,
                         ::testing::Values("jump 1 2", "tap 1", "tap 1 2 3 4", "down 1 2", "drag 0 0 1 1",
                                           "drag 0 0 1 1 -1", "drag 0 0 1 1 0.5 0", "key home", "wait",
                                           "wait nan", "wait 99999", "shot", "shot ../escape", "tap nan 1",
                                           "tapnode", "tapnode A extra", "expect", "dragnode A B",
                                           "dragnode A B 1 0", "dragnode A B -1", "rubnode A B",
                                           "rubnode A B 1 2"));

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
        // The answer of record is passed back here as the listener's answer to the new touch; the
        // other two callbacks drop it.
        listener->onTouchBegan = [this](Touch* t) { return record("began", t); };
        listener->onTouchMoved = [this](Touch* t) { record("moved", t); };
        listener->onTouchEnded = [this](Touch* t) { record("ended", t); };
        _harness.director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
        // Kept so that TearDown can take this same listener out of the dispatcher again.
        _listener = listener;
        _harness.director()->runWithScene(scene);
        // One frame runs before any script is played. InputScriptNodes::SetUp then asks the
        // director for the running scene, so this has to come first.
        _harness.step();
    }
    // Fixed-priority listeners outlive the scene: this one must not outlive the fixture.
    void TearDown() override { _harness.director()->getEventDispatcher()->removeEventListener(_listener); }
    bool record(const char* phase, Touch* touch) {
        // An entry reads like "began 10 10 @1234". %g drops trailing zeros, which keeps the
        // expected strings short, and rounds to six significant digits. The '@' marks where the
        // time starts, and both run's callers and play cut the text there.
        _heard.push_back(formatString("%s %g %g @%lld", phase, touch->getLocation().x, touch->getLocation().y,
                                      static_cast<long long>(_harness.wallClockMillis())));
        return true;
    }
    // Plays a script that must parse and succeed, and returns only its own touches, since earlier
    // ones are cleared first. The harness is not reset, so its clock and frame count go on from
    // the previous script.
    std::vector<std::string> run(const std::string& text) {
        _heard.clear();
        EXPECT_TRUE(InputScript::parse(text, "run.txt")->run(_harness, "/tmp"));
        return _heard;
    }
    TestHarness _harness;
    EventListener* _listener = nullptr;
    std::vector<std::string> _heard;
};

TEST_F(InputScriptRun, PlaysAtFixedFramesSoReplaysMatch) {
    const std::string text = "down 0 10 10\nwait 0.5\nmove 0 20 20\nup 0 20 20\n";
    std::vector<std::string> first = run(text);
    ASSERT_EQ(first.size(), 3u);
    // Eleven characters cover the phase and the position and leave out the time, which depends on
    // how many frames ran before.
    EXPECT_EQ(first[0].substr(0, 11), "began 10 10");
    EXPECT_EQ(first[2].substr(0, 11), "ended 20 20");
    // Half a second of frames lies between the down and the move.
    long long down = std::stoll(first[0].substr(first[0].find('@') + 1));
    long long move = std::stoll(first[1].substr(first[1].find('@') + 1));
    // At 60 frames a second, 0.5 s is 30 frames or 500 ms. The tolerance of 17 ms allows one frame
    // of about 16.7 ms either way.
    EXPECT_NEAR(static_cast<double>(move - down), 500.0, 17.0);
}

TEST_F(InputScriptRun, WaitRunsWholeFrames) {
    struct Case {
        const char* seconds;
        std::uint64_t frames;
    };
    // Seconds times 60 gives the frames: 0.5 becomes 30 and 3600 becomes 216000. A wait of 0.01 s
    // is only 0.6 of a frame but still runs one, while 0 runs none.
    for (Case c : {Case{"1", 60}, Case{"0.5", 30}, Case{"0.01", 1}, Case{"0", 0}, Case{"3600", 216000}}) {
        // SetUp and the earlier cases have already stepped this harness, so only the difference
        // counts.
        const std::uint64_t before = _harness.framesStepped();
        EXPECT_TRUE(
            InputScript::parse(std::string("wait ") + c.seconds + "\n", "wait.txt")->run(_harness, "/tmp"));
        EXPECT_EQ(_harness.framesStepped() - before, c.frames) << c.seconds;
    }
}

// Two boards on the running scene, each "Panel_Board" > "Btn_Ok"; the first one hidden.
class InputScriptNodes : public InputScriptRun {
protected:
    void SetUp() override {
        InputScriptRun::SetUp();
        Scene* scene = _harness.director()->getRunningScene();
        // The hidden board goes in first, so a search that ignored visibility would meet the wrong
        // button before the right one.
        _hidden = addBoard(scene, {100, 100});
        _hidden->setVisible(false);
        _shown = addBoard(scene, {500, 300});
    }
    static Node* addBoard(Node* parent, const Vec2& position) {
        Node* board = addNode(parent, "Panel_Board", position, {200, 100});
        // The inner call returns the bottom panel, which becomes the parent of the button. This
        // extra level lets the path tests leave out a step.
        addNode(addNode(board, "Panel_Bottom", {0, 0}, {200, 40}), "Btn_Ok", {20, 10}, {60, 20});
        return board;
    }
    // A node's position is the corner with its smallest coordinates, so its centre is position
    // plus half the size; the expected touch points rely on that.
    static Node* addNode(Node* parent, const std::string& name, const Vec2& position, const Size& size) {
        Node* node = Node::create();
        node->setName(name);
        node->setPosition(position);
        node->setContentSize(size);
        parent->addChild(node);
        return node;
    }
    // The script's touches without their times.
    std::vector<std::string> play(const std::string& text, bool succeeds = true) {
        auto script = InputScript::parse(text, "nodes.txt");
        _heard.clear();
        // run returns false as soon as some line has failed, even though it plays the others, so a
        // test with a failing line passes false for succeeds.
        EXPECT_EQ(script->run(_harness, "/tmp"), succeeds);
        std::vector<std::string> touches;
        for (const std::string& heard : _heard)
            touches.push_back(heard.substr(0, heard.find(" @")));
        return touches;
    }
    Node* _hidden = nullptr;
    Node* _shown = nullptr;
};

TEST_F(InputScriptNodes, PathsFindVisibleDescendantsStepByStep) {
    Scene* scene = _harness.director()->getRunningScene();
    Node* shownOk = _shown->getChildren()[0]->getChildren()[0];
    // A step may match any descendant, not just a direct child, so leaving out "Panel_Bottom"
    // finds the same button as the full path.
    EXPECT_EQ(TestHarness::findVisibleByPath(scene, "Panel_Board/Btn_Ok"), shownOk);
    EXPECT_EQ(TestHarness::findVisibleByPath(scene, "Panel_Board/Panel_Bottom/Btn_Ok"), shownOk);
    EXPECT_EQ(TestHarness::findVisibleByPath(scene, "Btn_Ok"), shownOk);
    // The steps must follow the tree downwards, and an empty step, in the middle or at the end,
    // matches nothing.
    EXPECT_EQ(TestHarness::findVisibleByPath(scene, "Panel_Bottom/Panel_Board"), nullptr);
    EXPECT_EQ(TestHarness::findVisibleByPath(scene, "Panel_Board//Btn_Ok"), nullptr);
    EXPECT_EQ(TestHarness::findVisibleByPath(scene, "Panel_Board/"), nullptr);
    // The button's own flag is untouched; a hidden parent is enough to rule it out.
    shownOk->getParent()->setVisible(false);
    EXPECT_EQ(TestHarness::findVisibleByPath(scene, "Btn_Ok"), nullptr);
    // The second board's bottom panel is still hidden, so the button of the first board is now the
    // one to be found.
    _hidden->setVisible(true);
    EXPECT_EQ(TestHarness::findVisibleByPath(scene, "Panel_Board/Btn_Ok"),
              _hidden->getChildren()[0]->getChildren()[0]);
}

TEST_F(InputScriptNodes, TapAndDragGoFromCentreToCentre) {
    // The shown OK button's centre: board (500, 300) + bottom (0, 0) + button (20, 10) + half (30, 10).
    EXPECT_EQ(play("tapnode Panel_Board/Btn_Ok\n"),
              (std::vector<std::string>{"began 550 320", "ended 550 320"}));
    // The board's centre is (500 + 100, 300 + 50) = (600, 350). Two moves split the way in half:
    // first (575, 335), then the end point itself, where the touch is lifted.
    EXPECT_EQ(play("dragnode Btn_Ok Panel_Board 0.1 2\n"),
              (std::vector<std::string>{"began 550 320", "moved 575 335", "moved 600 350", "ended 600 350"}));
}

// A tool that tests only its point meets what a finger crosses: five targets in two rows over the
// middle half of the board (550..650 x 325..375) are all crossed, by moves of at most 16 points.
TEST_F(InputScriptNodes, RubSweepsTheMiddleHalfOfTheTargetInRows) {
    std::vector<std::string> touches = play("rubnode Btn_Ok Panel_Board 2\n");
    ASSERT_GE(touches.size(), 3u);
    EXPECT_EQ(touches.front(), "began 550 320");
    // The tool is carried to the target's centre in a single move before the sweep starts.
    EXPECT_EQ(touches[1], "moved 600 350");
    std::vector<Vec2> moves;
    // The first and last entries, the began and the ended, are left out, so the long jump of about
    // 58 points from the button to the centre is not measured against the step limit below.
    for (std::size_t i = 1; i + 1 < touches.size(); ++i) {
        float x = 0, y = 0;
        ASSERT_EQ(std::sscanf(touches[i].c_str(), "moved %f %f", &x, &y), 2) << touches[i];
        moves.emplace_back(x, y);
    }
    // Two seconds at 60 frames are 120, plus one, gives 121.
    EXPECT_EQ(moves.size(), 121u) << "one move a frame";
    const Rect middle(550, 325, 100, 50);
    for (std::size_t i = 1; i < moves.size(); ++i) {
        // The extra 0.01 absorbs rounding, because the coordinates have been through text with six
        // digits.
        EXPECT_LE(moves[i].distance(moves[i - 1]), 16.01f) << i;
        EXPECT_TRUE(middle.containsPoint(moves[i])) << moves[i].x << " " << moves[i].y;
    }
    // These squares are 20 points wide, more than the longest step of 16, so a row that runs
    // straight through one cannot jump over it.
    const Rect targets[] = {
        {552, 327, 20, 20}, {590, 327, 20, 20}, {628, 327, 20, 20}, {570, 353, 20, 20}, {610, 353, 20, 20}};
    for (const Rect& target : targets)
        EXPECT_TRUE(std::any_of(moves.begin(), moves.end(),
                                [&target](const Vec2& point) { return target.containsPoint(point); }))
            << target.origin.x << " " << target.origin.y;
}

TEST_F(InputScriptNodes, ExpectPassesOnAVisibleNodeAndFailsOnAHiddenOne) {
    EXPECT_TRUE(play("expect Panel_Board/Btn_Ok\n").empty());
    _shown->setVisible(false);
    LogCapture capture;
    EXPECT_TRUE(play("wait 0.1\nexpect Panel_Board/Btn_Ok\n", false).empty());
    EXPECT_TRUE(capture.contains("\"nodes.txt\": line 2: no visible node \"Panel_Board/Btn_Ok\""));
}

TEST_F(InputScriptNodes, AFailedLineIsLoggedAndTheRestStillPlays) {
    LogCapture capture;
    // Three lines fail and leave no touch behind. The second one does find its start, yet no began
    // is heard, so a drag must know both ends before the finger goes down.
    EXPECT_EQ(
        play("tapnode Nowhere\ndragnode Btn_Ok Nowhere 0.1\nrubnode Nowhere Btn_Ok 0.1\ntap 5 5\n", false),
        (std::vector<std::string>{"began 5 5", "ended 5 5"}));
    EXPECT_TRUE(capture.contains("line 1: no visible node \"Nowhere\""));
    EXPECT_TRUE(capture.contains("line 2: no visible node \"Nowhere\""));
    EXPECT_TRUE(capture.contains("line 3: no visible node \"Nowhere\""));
}
