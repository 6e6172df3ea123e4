/*
 * Turns GLProgram objects into GL program names and loads uniform values into them. Both prepare
 * and uniformLocation go through built, which builds at the first request and remembers the
 * outcome under the program's address. A build tries a kept binary first; failing that, it
 * compiles and links the sources and offers the result for keeping. Uniform locations are
 * remembered beside the name.
 */
#include "Drawing/GLPrograms.h"

#include "Base/Log.h"
#include "Render/GLProgramState.h"

#include <GLES2/gl2.h>

#include <vector>

namespace engine {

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
    // GL counts the closing null, so a length of 1 is an empty message.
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

GLPrograms::Built& GLPrograms::built(GLProgram& program) {
    auto found = _built.find(&program);
    if (found != _built.end())
        return found->second;
    // References into an unordered_map survive later insertions, so callers may hold on to this
    // one.
    Built& made = _built[&program];
    made.program = &program;
    // A 0 is stored too, so a broken program is not compiled and logged again at each draw.
    made.name = build(program);
    return made;
}

unsigned int GLPrograms::prepare(GLProgram& program) {
    return built(program).name;
}

unsigned int GLPrograms::compile(unsigned int type, const char* source, const std::string& label) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    log("GLProgram: \"%s\" does not compile: %s", label.c_str(), infoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
}

unsigned int GLPrograms::build(const GLProgram& program) {
    GLuint name = _binaries.load(GLProgram::STANDARD_VERTEX, program.getFragmentSource());
    if (!name) {
        name = compileAndLink(program);
        if (name)
            _binaries.save(name, GLProgram::STANDARD_VERTEX, program.getFragmentSource());
    }
    if (name) {
        // glUniform1i writes to the program in use, hence this order. The sampler reads texture
        // unit 0; GL ignores the call when the shader has no u_texture.
        glUseProgram(name);
        glUniform1i(glGetUniformLocation(name, "u_texture"), 0);
    }
    return name;
}

unsigned int GLPrograms::compileAndLink(const GLProgram& program) {
    const std::string& label = program.getLabel();
    GLuint vertex = compile(GL_VERTEX_SHADER, GLProgram::STANDARD_VERTEX, label);
    // Skipped when the vertex shader failed, so 0 here stands for either failure.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, program.getFragmentSource().c_str(), label) : 0;
    if (!fragment) {
        if (vertex)
            glDeleteShader(vertex);
        return 0;
    }
    GLuint name = glCreateProgram();
    glAttachShader(name, vertex);
    glAttachShader(name, fragment);
    // Bindings take effect only at linking, so they must come before it. A program loaded from a
    // kept binary carries the slots it was linked with.
    glBindAttribLocation(name, kPositionSlot, "a_position");
    glBindAttribLocation(name, kTexCoordSlot, "a_texCoord");
    glBindAttribLocation(name, kColorSlot, "a_color");
    glLinkProgram(name);
    // Attached shaders are only marked here; GL frees them once the program is deleted, so this is
    // right whether or not the link worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("GLProgram: \"%s\" does not link: %s", label.c_str(), infoLog(name, true).c_str());
        glDeleteProgram(name);
        return 0;
    }
    return name;
}

int GLPrograms::uniformLocation(GLProgram& program, const std::string& name) {
    Built& entry = built(program);
    if (!entry.name)
        return -1;
    auto found = entry.uniforms.find(name);
    if (found != entry.uniforms.end())
        return found->second;
    const int location = glGetUniformLocation(entry.name, name.c_str());
    // A location of -1 is remembered as well, so an absent uniform is asked for once.
    entry.uniforms.emplace(name, location);
    return location;
}

void GLPrograms::applyUniforms(const GLProgramState& state) {
    for (const auto& [name, value] : state.getUniforms()) {
        const int location = uniformLocation(*state.getProgram(), name);
        if (location < 0)
            continue;
        // What is neither int nor float must be four floats, or std::get throws: a new value type
        // needs its own branch.
        if (const int* i = std::get_if<int>(&value))
            glUniform1i(location, *i);
        else if (const float* f = std::get_if<float>(&value))
            glUniform1f(location, *f);
        else
            glUniform4fv(location, 1, std::get<std::array<float, 4>>(value).data());
    }
}

} // namespace engine
