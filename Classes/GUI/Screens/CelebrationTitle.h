#pragma once

#include <string>

namespace engine {
class Node;
class SkeletonNode;
} // namespace engine

// The title of the two result popups: the title picture made invisible while its children show, a
// light turning behind it and fading in, and a skeleton at its centre.
class CelebrationTitle {
public:
    CelebrationTitle() = delete;

    // The skeleton (null when its files are missing), added to `title` at z 10; null nodes are skipped.
    static engine::SkeletonNode* build(engine::Node* title, engine::Node* light,
                                       const std::string& skeletonFile, const std::string& atlasFile);
    // The native advertisement has a place on the board: the host places them over boards and has one.
    static bool nativeAdMode();
};
