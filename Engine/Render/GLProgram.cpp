#include "Render/GLProgram.h"

#include "Base/Log.h"

#include <GLES2/gl2.h>

#include <utility>
#include <vector>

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

const char* const GLProgram::STANDARD_FRAGMENT = R"(
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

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

namespace {
// Attribute slots shared by every program, so one vertex layout serves them all.
constexpr GLuint kPositionSlot = 0;
constexpr GLuint kTexCoordSlot = 1;
constexpr GLuint kColorSlot = 2;

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1)
        return "(no message)";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}
} // namespace

GLProgram* GLProgram::createWithFragment(const std::string& fragmentSource, const std::string& label) {
    auto* program = new GLProgram(fragmentSource, label);
    program->autorelease();
    return program;
}

GLProgram::GLProgram(std::string fragmentSource, std::string label)
    : _fragmentSource(std::move(fragmentSource)), _label(std::move(label)) {}

GLProgram::~GLProgram() {
    if (_program)
        glDeleteProgram(_program);
}

unsigned int GLProgram::compile(unsigned int type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    log("GLProgram: \"%s\" does not compile: %s", _label.c_str(), infoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
}

bool GLProgram::build() {
    if (_program)
        return true;
    if (_failed)
        return false;
    GLuint vertex = compile(GL_VERTEX_SHADER, STANDARD_VERTEX);
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, _fragmentSource.c_str()) : 0;
    if (!fragment) {
        if (vertex)
            glDeleteShader(vertex);
        _failed = true;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, kPositionSlot, "a_position");
    glBindAttribLocation(program, kTexCoordSlot, "a_texCoord");
    glBindAttribLocation(program, kColorSlot, "a_color");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("GLProgram: \"%s\" does not link: %s", _label.c_str(), infoLog(program, true).c_str());
        glDeleteProgram(program);
        _failed = true;
        return false;
    }
    _program = program;
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    return true;
}

int GLProgram::getUniformLocation(const std::string& name) {
    auto found = _uniforms.find(name);
    if (found != _uniforms.end())
        return found->second;
    int location = _program ? glGetUniformLocation(_program, name.c_str()) : -1;
    if (_program)
        _uniforms.emplace(name, location);
    return location;
}

void GLProgram::forgetGLObjects() {
    _program = 0;
    _failed = false;
    _uniforms.clear();
}

} // namespace engine
