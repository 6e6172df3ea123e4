#pragma once

#include "Base/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Node;
class TestHarness;

// A replayable list of inputs (format in docs/input-script-format.md), played through a TestHarness
// at its fixed 1/60 s frames with the wall clock following the frames, so a replay with the same
// random seed is the same every time.
class InputScript {
public:
    enum class Kind { Tap, Down, Move, Up, Drag, Back, Wait, Shot, TapNode, DragNode, RubNode, Expect };
    struct Command {
        Kind kind = Kind::Wait;
        int line = 0;
        int id = 0;
        Vec2 from;
        Vec2 to;
        float seconds = 0;
        int moves = 1;
        // The shot's name, or the node path (of the start node for dragnode and rubnode).
        std::string name;
        // The node path of the end node of dragnode and rubnode.
        std::string toName;
    };

    // Empty (and one log line naming the file and line) when any line is not a command.
    static std::optional<InputScript> parse(const std::string& text, const std::string& fileName);
    // The file through FileUtils; empty (and a log line) when missing.
    static std::optional<InputScript> load(const std::string& fileName);

    const std::vector<Command>& getCommands() const { return _commands; }
    // Plays every command; `shot NAME` writes shotFolder/NAME.png. False when a command failed (a node
    // path that matches no visible node, a shot not written): each failure is logged with its line
    // and the rest still plays. However seldom the harness draws, the frame a shot saves is drawn, so
    // shots are the same at any drawing interval.
    bool run(TestHarness& harness, const std::string& shotFolder) const;

private:
    bool play(const Command& command, TestHarness& harness, const std::string& shotFolder) const;
    // Whether the command steps the last frames before a shot.
    bool feedsShot(std::size_t index) const;
    // Draws the frame the shot saves: a wait's last frame, every frame of any other command.
    bool playBeforeShot(const Command& command, TestHarness& harness, const std::string& shotFolder) const;
    bool playOnNodes(const Command& command, TestHarness& harness) const;
    // The visible node of the path, or null after a log line naming the script's line.
    Node* findNode(const Command& command, const std::string& path, TestHarness& harness) const;

    std::string _fileName;
    std::vector<Command> _commands;
};

} // namespace engine
