/*
 * Puts a looping fish skeleton into a given node, or returns null without one.
 */
#include "GUI/Rooms/Parlour/ParlourFish.h"

using namespace engine;

namespace ParlourFish {

SkeletonNode* addTo(Node* inside, Node* marker) {
    if (!inside)
        return nullptr;
    SkeletonNode* fish = SkeletonNode::createWithFile(SKELETON, ATLAS, 1.0f);
    if (marker) {
        marker->setVisible(false);
        // The position is in the marker's parent space, so marker and fish need the same parent.
        fish->setPosition(marker->getPosition());
    }
    inside->addChild(fish, 0);
    fish->addAnimation(0, SWIM, true, 0);
    return fish;
}

} // namespace ParlourFish
