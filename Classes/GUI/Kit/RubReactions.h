#pragma once

#include "UI/Widget.h"

#include <vector>

class Form;

// What a rubbed target does. The one-shot reactions (once its tag is at 0) run at most once: their
// tests on opacity and visibility keep a second call from running them again; the opacity ones run
// after every move.
namespace RubReaction {

// A fully opaque target falls 200 down while fading out in 0.5 s, then hides; sound 302 with tile
// dust and shards on it. False when it had already gone.
bool fallAway(Form* form, engine::ui::Widget* target);
// A hidden target shows and fades in over 0.5 s.
bool fadeInOnce(engine::ui::Widget* target);
// A fully opaque target fades out over 0.5 s and hides.
bool fadeOutWhenOpaque(engine::ui::Widget* target);
// Opacity int(tag * 255 / fullTag) after every move, hidden at 0: dirt fading as it is rubbed off.
void opacityFollowsTag(engine::ui::Widget* target, int fullTag);
// Opacity int((fullTag - tag) * 255 / fullTag) after every move: a seal of glue shows more with each
// rub, and fully once its work is done.
void opacityGrowsWithWork(engine::ui::Widget* target, int fullTag);
// The node's widget children, shown at opacity 0 with `work` rubs each: seals that the rubs bring out.
std::vector<engine::ui::Widget*> unseenTargets(engine::Node* parent, int work);

} // namespace RubReaction
