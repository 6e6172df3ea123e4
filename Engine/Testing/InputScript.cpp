/*
 * Turns a text script into a list of commands, one to a line, and replays the list through a
 * TestHarness. Parsing is all or nothing, so a script that exists has passed its field and range
 * checks before a frame is stepped. Node paths, by contrast, are looked up only when their command
 * plays, against the scene as it is then. While playing, the code looks ahead for shots and raises
 * the harness's drawing rate for the command that steps the last frames before one.
 */
#include "Testing/InputScript.h"

#include "Base/Log.h"
#include "Platform/FileUtils.h"
#include "Scene/Node.h"
#include "Testing/Screenshot.h"
#include "Testing/TestHarness.h"

#include <cmath>
#include <sstream>

namespace engine {

namespace {
// Whole frames: summing frame times would drift a frame or more over long waits.
int waitFrames(const InputScript::Command& wait) {
    // Rounds to the nearest frame: 0.5 s gives 30 frames, 0.01 s gives 1 and 0.005 s gives 0.
    return static_cast<int>(std::lround(wait.seconds / TestHarness::FRAME_TIME));
}

// Shots and expects step no frame, nor does a wait shorter than half a frame.
bool stepsFrames(const InputScript::Command& command) {
    using Kind = InputScript::Kind;
    return command.kind != Kind::Shot && command.kind != Kind::Expect &&
           (command.kind != Kind::Wait || waitFrames(command) > 0);
}

// Reads the fields of one line; false on a missing, malformed or extra field.
bool readCommand(std::istringstream& fields, const std::string& word, InputScript::Command& command) {
    using Kind = InputScript::Kind;
    auto point = [&fields](Vec2& p) { return static_cast<bool>(fields >> p.x >> p.y) && p.isFinite(); };
    bool ok = false;
    if (word == "tap") {
        command.kind = Kind::Tap;
        ok = point(command.from);
        // The id is optional: "tap 10 20" leaves it at 0, "tap 10 20 3" reads 3. The test is eof()
        // because reading a number that ends the line already reaches the end of the stream.
        if (ok && !(fields >> std::ws).eof())
            ok = static_cast<bool>(fields >> command.id);
    } else if (word == "down" || word == "move" || word == "up") {
        command.kind = word == "down" ? Kind::Down : word == "move" ? Kind::Move : Kind::Up;
        ok = static_cast<bool>(fields >> command.id) && point(command.from);
    } else if (word == "drag") {
        command.kind = Kind::Drag;
        ok = point(command.from) && point(command.to) && static_cast<bool>(fields >> command.seconds);
        // Without a count the command keeps its default of one move; a count of 0 fails the line,
        // as a drag needs at least the move that reaches its end.
        if (ok && !(fields >> std::ws).eof())
            ok = static_cast<bool>(fields >> command.moves) && command.moves >= 1;
    } else if (word == "key") {
        command.kind = Kind::Back;
        std::string key;
        ok = static_cast<bool>(fields >> key) && key == "back";
    } else if (word == "wait") {
        command.kind = Kind::Wait;
        ok = static_cast<bool>(fields >> command.seconds);
    } else if (word == "shot") {
        command.kind = Kind::Shot;
        // The name becomes a single file name inside the shot folder, so a slash fails the line.
        ok = static_cast<bool>(fields >> command.name) && command.name.find('/') == std::string::npos;
    } else if (word == "tapnode" || word == "expect") {
        command.kind = word == "tapnode" ? Kind::TapNode : Kind::Expect;
        ok = static_cast<bool>(fields >> command.name);
    } else if (word == "dragnode") {
        command.kind = Kind::DragNode;
        ok = static_cast<bool>(fields >> command.name >> command.toName >> command.seconds);
        if (ok && !(fields >> std::ws).eof())
            ok = static_cast<bool>(fields >> command.moves) && command.moves >= 1;
    } else if (word == "rubnode") {
        command.kind = Kind::RubNode;
        ok = static_cast<bool>(fields >> command.name >> command.toName >> command.seconds);
    }
    // An unknown word reaches this point with ok still false and the default kind, Wait, so the
    // range check cannot turn it into a command.
    const bool timed = command.kind == Kind::Drag || command.kind == Kind::Wait ||
                       command.kind == Kind::DragNode || command.kind == Kind::RubNode;
    // Bounding the time also keeps the frame count within an int: the longest wait is 3600 s, or
    // 216000 frames.
    if (timed && !(std::isfinite(command.seconds) && command.seconds >= 0 &&
                   command.seconds <= TestHarness::MAX_ADVANCE))
        ok = false;
    // Anything left over fails the line. In "tap 1 2 3.5" the id reads as 3 and the remaining ".5"
    // is the extra field.
    std::string extra;
    return ok && !(fields >> extra);
}
} // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& fileName) {
    InputScript script;
    script._fileName = fileName;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number logged is the line's place in the
    // text.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream fields(line);
        std::string word;
        // A # marks a comment only at the start of a line's first word; after a command's fields
        // it counts as an extra or malformed field.
        if (!(fields >> word) || word.front() == '#')
            continue;
        Command command;
        command.line = number;
        if (!readCommand(fields, word, command)) {
            log("InputScript \"%s\": line %d is not a command: %s", fileName.c_str(), number, line.c_str());
            return std::nullopt;
        }
        script._commands.push_back(command);
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& fileName) {
    if (!FileUtils::getInstance().isFileExist(fileName)) {
        log("InputScript: no script \"%s\"", fileName.c_str());
        return std::nullopt;
    }
    return parse(FileUtils::getInstance().getStringFromFile(fileName), fileName);
}

bool InputScript::run(TestHarness& harness, const std::string& shotFolder) const {
    bool allPlayed = true;
    for (std::size_t i = 0; i < _commands.size(); ++i) {
        const Command& command = _commands[i];
        bool played =
            feedsShot(i) ? playBeforeShot(command, harness, shotFolder) : play(command, harness, shotFolder);
        // Once false, the result stays false, while the loop goes on to the next command.
        allPlayed = played && allPlayed;
    }
    return allPlayed;
}

// Looks past commands that step no frame. In "tap, wait 1, expect, shot" the wait feeds the shot,
// because the expect is skipped over, but the tap does not, because the wait steps frames after
// it.
bool InputScript::feedsShot(std::size_t index) const {
    if (!stepsFrames(_commands[index]))
        return false;
    for (std::size_t next = index + 1; next < _commands.size(); ++next) {
        if (_commands[next].kind == Kind::Shot)
            return true;
        if (stepsFrames(_commands[next]))
            return false;
    }
    return false;
}

// A wait can be split, so only its last frame needs drawing: 1 s becomes 59 frames at the current
// interval and one drawn. Other commands step their frames inside one harness call, so all of
// those are drawn.
bool InputScript::playBeforeShot(const Command& command, TestHarness& harness,
                                 const std::string& shotFolder) const {
    const int drawEvery = harness.getDrawEvery();
    bool played = true;
    if (command.kind == Kind::Wait) {
        // feedsShot lets through only waits of at least one frame, so this count is zero or more.
        harness.step(waitFrames(command) - 1);
        harness.setDrawEvery(1);
        harness.step();
    } else {
        harness.setDrawEvery(1);
        played = play(command, harness, shotFolder);
    }
    // Puts the caller's interval back even when the command failed, so the drawing rate stays
    // raised for this command alone.
    harness.setDrawEvery(drawEvery);
    return played;
}

bool InputScript::play(const Command& command, TestHarness& harness, const std::string& shotFolder) const {
    switch (command.kind) {
    case Kind::Tap:
        harness.tap(command.from, command.id);
        return true;
    case Kind::Down:
        harness.touchDown(command.id, command.from);
        return true;
    case Kind::Move:
        harness.touchMove(command.id, command.from);
        return true;
    case Kind::Up:
        harness.touchUp(command.id, command.from);
        return true;
    case Kind::Drag:
        // No id is passed, so a scripted drag uses the harness's default finger, 0.
        harness.drag(command.from, command.to, command.seconds, command.moves);
        return true;
    case Kind::Back:
        harness.pressBack();
        return true;
    case Kind::Wait:
        harness.step(waitFrames(command));
        return true;
    case Kind::Shot:
        return Screenshot::save(shotFolder + "/" + command.name + ".png");
    case Kind::TapNode:
    case Kind::DragNode:
    case Kind::RubNode:
    case Kind::Expect:
        return playOnNodes(command, harness);
    }
    return false;
}

// Handles the kinds that name nodes. Both ends of a drag or rub are found before a touch is sent,
// so a missing target fails the command without leaving a finger down.
bool InputScript::playOnNodes(const Command& command, TestHarness& harness) const {
    Node* from = findNode(command, command.name, harness);
    if (!from)
        return false;
    const Vec2 start = TestHarness::centreOf(from);
    // An expect asks only that the node is found; it sends no input and steps no frame.
    if (command.kind == Kind::Expect)
        return true;
    if (command.kind == Kind::TapNode) {
        harness.tap(start);
        return true;
    }
    Node* to = findNode(command, command.toName, harness);
    if (!to)
        return false;
    const Vec2 end = TestHarness::centreOf(to);
    if (command.kind == Kind::DragNode) {
        harness.drag(start, end, command.seconds, command.moves);
        return true;
    }
    // Rows across the middle half of the target's box.
    const Rect box = to->getBoundingBoxInWorld();
    // A box at (100, 200) sized 80 by 40 gives an area at (120, 210) sized 40 by 20, clear of the
    // target's edges.
    harness.rub(start,
                Rect(box.origin.x + box.size.width / 4, box.origin.y + box.size.height / 4,
                     box.size.width / 2, box.size.height / 2),
                command.seconds);
    return true;
}

Node* InputScript::findNode(const Command& command, const std::string& path, TestHarness& harness) const {
    Node* node = harness.findVisibleByPath(path);
    if (!node)
        log("InputScript \"%s\": line %d: no visible node \"%s\"", _fileName.c_str(), command.line,
            path.c_str());
    return node;
}

} // namespace engine
