#pragma once

#include "Base/Ref.h"
#include "Drawing/GLProgramBinaries.h"
#include "Render/GLProgram.h"

#include <string>
#include <unordered_map>

namespace engine {

class GLProgramState;

// The GL side of programs: builds each program at its first use (a failure is logged once with the
// compiler's message, and the program stays unusable until the context is made again), keeps its
// uniform locations and loads a program state's values. Needs a current context, but forgetAll.
class GLPrograms {
public:
    GLPrograms() = default;
    GLPrograms(const GLPrograms&) = delete;
    GLPrograms& operator=(const GLPrograms&) = delete;

    // The GL name to draw with; 0 when the program does not build.
    unsigned int prepare(GLProgram& program);
    // -1 for a uniform the program does not use, or a program that did not build.
    int uniformLocation(GLProgram& program, const std::string& name);
    // Loads the state's values into its program, which is in use; uniforms it lacks are skipped.
    void applyUniforms(const GLProgramState& state);
    // The context is gone: forget every GL name without calling GL.
    void forgetAll() { _built.clear(); }
    // Where linked programs are kept for the next start (see GLProgramBinaries); empty: nowhere.
    void setBinaryFolder(std::string folder) { _binaries.setFolder(std::move(folder)); }

private:
    struct Built {
        RefPtr<GLProgram> program;
        // 0: the build failed.
        unsigned int name = 0;
        std::unordered_map<std::string, int> uniforms;
    };
    Built& built(GLProgram& program);
    unsigned int compile(unsigned int type, const char* source, const std::string& label);
    // From a kept binary when there is one, else compiled and linked (and kept).
    unsigned int build(const GLProgram& program);
    unsigned int compileAndLink(const GLProgram& program);

    std::unordered_map<const GLProgram*, Built> _built;
    GLProgramBinaries _binaries;
};

} // namespace engine
