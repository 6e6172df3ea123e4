/*
 * Refuses a null program up front, so a state that exists has a program for getProgram() to
 * return.
 */
#include "Render/GLProgramState.h"

#include "Base/Log.h"
#include "Render/GLProgram.h"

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

} // namespace engine
