/*
 * Holds the built-in shader texts and wraps a fragment text with its label in an autoreleased
 * object. Nothing is compiled here, so a broken text is accepted. The varyings must keep the same
 * names and types in the vertex and fragment texts, or the program will not link.
 */
#include "Render/GLProgram.h"

#include <utility>

namespace engine {

// Positions arrive in clip space: the renderer transforms on the CPU, so no matrix is needed.
const char* const GLProgram::STANDARD_VERTEX = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = a_position;
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// GLSL ES gives fragment floats no default precision, so the precision line is required.
const char* const GLProgram::STANDARD_FRAGMENT = R"(
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// The test uses alpha after tinting: a texel of 0.8 under a node alpha of 0.5 counts as 0.4 and is
// dropped at a threshold of 0.5.
const char* const GLProgram::ALPHA_TEST_FRAGMENT = R"(
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 texel = v_color * texture2D(u_texture, v_texCoord);
    if (texel.a <= u_alphaThreshold) discard;
    gl_FragColor = texel;
}
)";

GLProgram* GLProgram::createWithFragment(const std::string& fragmentSource, const std::string& label) {
    auto* program = new GLProgram(fragmentSource, label);
    program->autorelease();
    return program;
}

GLProgram::GLProgram(std::string fragmentSource, std::string label)
    : _fragmentSource(std::move(fragmentSource)), _label(std::move(label)) {}

} // namespace engine
