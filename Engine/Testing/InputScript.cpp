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
// Reads the fields of one line; false on a missing, malformed or extra field.
bool readCommand(std::istringstream& fields, const std::string& word, InputScript::Command& command) {
    using Kind = InputScript::Kind;
    auto point = [&fields](Vec2& p) { return static_cast<bool>(fields >> p.x >> p.y) && p.isFinite(); };
    bool ok = false;
    if (word == "tap") {
        command.kind = Kind::Tap;
        ok = point(command.from);
        if (ok && !(fields >> std::ws).eof())
            ok = static_cast<bool>(fields >> command.id);
    } else if (word == "down" || word == "move" || word == "up") {
        command.kind = word == "down" ? Kind::Down : word == "move" ? Kind::Move : Kind::Up;
        ok = static_cast<bool>(fields >> command.id) && point(command.from);
    } else if (word == "drag") {
        command.kind = Kind::Drag;
        ok = point(command.from) && point(command.to) && static_cast<bool>(fields >> command.seconds);
        if (ok && !(fields >> std::ws).eof())
            ok = static_cast<bool>(fields >> command.moves) && command.moves >= 1;
    } else if (word == "key") {
        command.kind = Kind::Back;
        std::string key;
        ok = static_cast<bool>(fields >> key) && key == "back";
    } else if (word == "wait") {
        command.kind = Kind::Wait;
        ok = static_cast<bool>(fields >> command.seconds);
    } else if (word == "shot" || word == "tapnode") {
        command.kind = word == "shot" ? Kind::Shot : Kind::TapNode;
        ok = static_cast<bool>(fields >> command.name) && command.name.find('/') == std::string::npos;
    }
    const bool timed = command.kind == Kind::Drag || command.kind == Kind::Wait;
    if (timed && !(std::isfinite(command.seconds) && command.seconds >= 0 &&
                   command.seconds <= TestHarness::MAX_ADVANCE))
        ok = false;
    std::string extra;
    return ok && !(fields >> extra);
}
} // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& fileName) {
    InputScript script;
    script._fileName = fileName;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream fields(line);
        std::string word;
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
    for (const Command& command : _commands)
        allPlayed = play(command, harness, shotFolder) && allPlayed;
    return allPlayed;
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
        harness.drag(command.from, command.to, command.seconds, command.moves);
        return true;
    case Kind::Back:
        harness.pressBack();
        return true;
    case Kind::Wait:
        harness.advance(command.seconds);
        return true;
    case Kind::Shot:
        return Screenshot::save(shotFolder + "/" + command.name + ".png");
    case Kind::TapNode: {
        Node* node = harness.findByName(command.name);
        if (!node) {
            log("InputScript \"%s\": line %d: no node \"%s\"", _fileName.c_str(), command.line,
                command.name.c_str());
            return false;
        }
        const Size& size = node->getContentSize();
        harness.tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        return true;
    }
    }
    return false;
}

} // namespace engine
