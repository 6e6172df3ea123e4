#pragma once

#include "UI/Widget.h"

#include <vector>

class Form;

// What a rubbed target does once its work is done (its tag at 0), each at most once: the tests on
// opacity and visibility keep a second call from running it again.
namespace RubReaction {

// A fully opaque target falls 200 down while fading out in 0.5 s, then hides; sound 302 with tile
// dust and shards on it. False when it had already gone.
bool fallAway(Form* form, engine::ui::Widget* target);
// A hidden target shows and fades in over 0.5 s.
bool fadeInOnce(engine::ui::Widget* target);
// A fully opaque target fades out over 0.5 s and hides.
bool fadeOutWhenOpaque(engine::ui::Widget* target);
// Opacity int(tag * 255 / fullTag) after every move, hidden at 0.
void opacityFollowsTag(engine::ui::Widget* target, int fullTag);
// Opacity int((fullTag - tag) * 255 / fullTag) after every move: a seal of glue shows more with each
// rub, and fully once its work is done.
void opacityGrowsWithWork(engine::ui::Widget* target, int fullTag);
// The node's widget children, shown at opacity 0 with `work` rubs each: seals that the rubs bring out.
std::vector<engine::ui::Widget*> unseenTargets(engine::Node* parent, int work);

} // namespace RubReaction

// Water, bubbles and dirt on an object, cleaned in three tool steps: the watering can's drops and
// the brush's bubbles fade in as their tag reaches 0 (hidden children of their panel, tag 1 each);
// then the rag wipes both away and fades the dirt picture (tag 100) with its tag. The node's
// integer tag tells the rag what a target is.
namespace CleaningLayers {

enum Kind { WATER = 0, BUBBLE = 1, DIRT = 2 };
constexpr int DIRT_WORK = 100;

// The panel's children, hidden, tag 1 and kind `kind` each.
std::vector<engine::ui::Widget*> layerTargets(engine::Node* panel, Kind kind);
// The reaction of a watering or brushing step's target.
void reveal(engine::ui::Widget* target);
// The rag's reaction to the target it rubbed.
void wipe(engine::ui::Widget* target);

} // namespace CleaningLayers
