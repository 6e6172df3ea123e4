#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

class Timeline;
struct LayoutData;

// Loads our layout files (docs/layout-format.md), kept under the game's ".csb" names.
//
// Promises:
// - Every call makes a new node tree or a new timeline; nothing is shared between calls but
//   pictures and the timeline's read-only frames.
// - A missing file gives null and one log line naming it. A broken file gives null and one log line
//   naming the file and the node path of the first fault; nothing half-built is returned.
// - Nodes with an id in the file remember it (LayoutNodeId), so a timeline of the file can run on
//   any node of the tree and animate the nodes below it.
// A layout's new tree and its timeline from one read of the file; both null when it fails.
struct LoadedLayout {
    Node* node = nullptr;
    Timeline* timeline = nullptr;
};

class LayoutLoader {
public:
    // The root of a new tree, autoreleased.
    static Node* createNode(const std::string& fileName);
    // A new timeline of the file, paused at frame 0; an empty one for a file without a timeline.
    static Timeline* createTimeline(const std::string& fileName);
    // Both, from one parse: for a node that runs its own file's animations.
    static LoadedLayout load(const std::string& fileName);

    // The same from a file's text (`fileName` names it in log lines and binds the timeline).
    static Node* createNodeFromText(const std::string& text, const std::string& fileName);
    static Timeline* createTimelineFromText(const std::string& text, const std::string& fileName);
    static LoadedLayout loadFromText(const std::string& text, const std::string& fileName);

private:
    static bool readFile(const std::string& fileName, std::string& text);
};

} // namespace engine::ui
