#pragma once

#include "Base/Ref.h"

#include <string>
#include <unordered_map>

namespace engine {

// A GLSL ES program: the engine's standard vertex program with a fragment program. Building waits
// for the first draw, so programs can be made (and set on nodes) without a GL context. A build
// failure is logged once with the compiler's message; the renderer then draws with its standard
// program.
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
    ~GLProgram() override;

    // Compiles and links once; true when usable. Needs a current context.
    bool build();
    bool hasFailed() const { return _failed; }
    unsigned int getGLName() const { return _program; }
    // -1 for a uniform the program does not use.
    int getUniformLocation(const std::string& name);
    const std::string& getLabel() const { return _label; }
    // The context died: the GL objects are gone and the next build starts over.
    void forgetGLObjects();

private:
    GLProgram(std::string fragmentSource, std::string label);
    unsigned int compile(unsigned int type, const char* source);

    std::string _fragmentSource;
    std::string _label;
    unsigned int _program = 0;
    bool _failed = false;
    std::unordered_map<std::string, int> _uniforms;
};

} // namespace engine
