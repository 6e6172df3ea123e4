#pragma once

#include "Base/Ref.h"
#include "Base/Types.h"
#include "Render/GLProgram.h"

#include <array>
#include <map>
#include <string>
#include <variant>

namespace engine {

// A program with the uniform values one node draws it with. Values may be set before the program
// is built; a uniform the program lacks is ignored when drawing.
class GLProgramState : public Ref {
public:
    using UniformValue = std::variant<int, float, std::array<float, 4>>;

    // Null (and a log line) for a null program.
    static GLProgramState* create(GLProgram* program);

    GLProgram* getProgram() const { return _program.get(); }
    void setUniformInt(const std::string& name, int value) { _uniforms[name] = value; }
    void setUniformFloat(const std::string& name, float value) { _uniforms[name] = value; }
    void setUniformVec4(const std::string& name, const Color4F& value) {
        _uniforms[name] = std::array<float, 4>{value.r, value.g, value.b, value.a};
    }
    const std::map<std::string, UniformValue>& getUniforms() const { return _uniforms; }

private:
    explicit GLProgramState(GLProgram* program) : _program(program) {}

    RefPtr<GLProgram> _program;
    std::map<std::string, UniformValue> _uniforms;
};

} // namespace engine
