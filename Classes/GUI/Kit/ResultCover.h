#pragma once

#include <functional>

class Form;

// The end of a room, or of a repair game that shows no popup: a transparent layout of the window's
// size with its touch on is added to the form at z 101 and swallows every touch from then until the
// form is replaced; the particle "animation/effect_wancheng_quanbu.plist" shows at the window centre
// at z 100; sound 28 plays; `then` runs after `delay` (the cover keeps its touch meanwhile).
namespace ResultCover {

constexpr const char* PARTICLE = "animation/effect_wancheng_quanbu.plist";
constexpr int SOUND = 28;
constexpr int Z = 101;

void show(Form* form, float delay, std::function<void()> then);

} // namespace ResultCover
