#include "Render/GLProgramState.h"

#include "Base/Log.h"
#include "Render/GLProgram.h"

#include <GLES2/gl2.h>

namespace engine {

GLProgramState* GLProgramState::create(GLProgram* program) {
    if (!program) {
        log("GLProgramState: no program");
        return nullptr;
    }
    auto* state = new GLProgramState(program);
    state->autorelease();
    return state;
}

void GLProgramState::applyUniforms() const {
    for (const auto& [name, value] : _uniforms) {
        int location = _program->getUniformLocation(name);
        if (location < 0)
            continue;
        if (const int* i = std::get_if<int>(&value))
            glUniform1i(location, *i);
        else if (const float* f = std::get_if<float>(&value))
            glUniform1f(location, *f);
        else
            glUniform4fv(location, 1, std::get<std::array<float, 4>>(value).data());
    }
}

} // namespace engine
