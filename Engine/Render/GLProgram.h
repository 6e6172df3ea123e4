#pragma once

#include "Base/Ref.h"

#include <string>

namespace engine {

// A GLSL ES program: the engine's standard vertex program with a fragment program, as text. The
// renderer builds it at its first draw, so programs can be made (and set on nodes) without a GL
// context; a build failure is logged once with the compiler's message and the renderer then draws
// with its standard program.
//
// What a fragment program receives: `varying vec2 v_texCoord`, `varying vec4 v_color` (the node's
// displayed colour and opacity) and `uniform sampler2D u_texture`.
class GLProgram : public Ref {
public:
    static const char* const STANDARD_VERTEX;
    static const char* const STANDARD_FRAGMENT;
    // The standard fragment program discarding texels whose alpha is not above u_alphaThreshold.
    static const char* const ALPHA_TEST_FRAGMENT;

    // label names the program in log lines (usually the fragment file's name).
    static GLProgram* createWithFragment(const std::string& fragmentSource, const std::string& label);

    const std::string& getFragmentSource() const { return _fragmentSource; }
    const std::string& getLabel() const { return _label; }

private:
    GLProgram(std::string fragmentSource, std::string label);

    std::string _fragmentSource;
    std::string _label;
};

} // namespace engine
