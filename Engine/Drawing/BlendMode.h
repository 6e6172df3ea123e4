#pragma once

namespace engine {

// Opaque: a fully opaque picture drawn without blending, which saves a software rasteriser much work.
// The renderer picks it by itself for opaque pictures drawn with Normal.
enum class BlendMode { Normal, Additive, Opaque };

} // namespace engine
