#pragma once

namespace engine {
class Node;
}

// What the two loading screens share: the sprite sheets of resource scene 2 while the screen lives,
// and the layout "ui/UI_Loading.csb" with its "aniLoading" timeline looping.
class LoadingAnimation {
public:
    LoadingAnimation();
    ~LoadingAnimation();
    LoadingAnimation(const LoadingAnimation&) = delete;
    LoadingAnimation& operator=(const LoadingAnimation&) = delete;

    // Loads the layout into `parent` at z 1 and loops its animation; the layout root, null when the
    // file is missing.
    engine::Node* addTo(engine::Node* parent);
};
