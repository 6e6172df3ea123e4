#pragma once

#include "Scene/Node.h"
#include "Skeleton/SkeletonNode.h"

// The fish that swims in the repaired bowl, in the hub and at the end of the bowl's repair.
namespace ParlourFish {

constexpr const char* SKELETON = "skeleton/fish/yu.json";
constexpr const char* ATLAS = "skeleton/fish/yu.atlas";
constexpr const char* SWIM = "yu01";

// The fish in `inside` at z 0, swimming where `marker` stands; the marker picture hides.
engine::SkeletonNode* addTo(engine::Node* inside, engine::Node* marker);

} // namespace ParlourFish
