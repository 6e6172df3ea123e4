#pragma once

#include "Base/Ref.h"

#include <string>
#include <unordered_map>

namespace engine {

class GLProgram;

// Programs by fragment file (resource names such as "shader/Shader_ChangeColor.fsh"), read once
// and kept for the program's life, plus the renderer's own programs.
class ProgramCache {
public:
    static ProgramCache& getInstance();
    ProgramCache(const ProgramCache&) = delete;
    ProgramCache& operator=(const ProgramCache&) = delete;

    // The cached program, else one built from the file's text; null (and a log line) when the file
    // is missing or empty.
    GLProgram* getProgram(const std::string& fragmentFile);
    GLProgram* getStandardProgram();
    GLProgram* getAlphaTestProgram();

private:
    ProgramCache() = default;
    GLProgram* builtIn(const char* key, const char* fragmentSource);

    std::unordered_map<std::string, RefPtr<GLProgram>> _programs;
};

} // namespace engine
