/*
 * Hands out GLProgram objects by key, creating each at its first request and serving the same
 * object afterwards. File names and the two built-in keys share one map. The RefPtr stored there
 * keeps a program alive, so the raw pointers handed out are borrowed.
 */
#include "Render/ProgramCache.h"

#include "Base/Log.h"
#include "Platform/FileUtils.h"
#include "Render/GLProgram.h"

namespace engine {

namespace {
// Built-in keys cannot collide with resource names, which never start with '<'.
constexpr const char* kStandardKey = "<standard>";
constexpr const char* kAlphaTestKey = "<alpha test>";
} // namespace

ProgramCache& ProgramCache::getInstance() {
    static ProgramCache instance;
    return instance;
}

GLProgram* ProgramCache::getProgram(const std::string& fragmentFile) {
    auto found = _programs.find(fragmentFile);
    if (found != _programs.end())
        return found->second.get();
    std::string source = FileUtils::getInstance().getStringFromFile(fragmentFile);
    // A failed read leaves no entry, so the next request for the same name reads and logs again.
    if (source.empty()) {
        log("ProgramCache: no fragment program \"%s\"", fragmentFile.c_str());
        return nullptr;
    }
    GLProgram* program = GLProgram::createWithFragment(source, fragmentFile);
    _programs.emplace(fragmentFile, program);
    return program;
}

// The key doubles as the program's name and is looked up before the source is used.
GLProgram* ProgramCache::builtIn(const char* key, const char* fragmentSource) {
    auto found = _programs.find(key);
    if (found != _programs.end())
        return found->second.get();
    GLProgram* program = GLProgram::createWithFragment(fragmentSource, key);
    _programs.emplace(key, program);
    return program;
}

GLProgram* ProgramCache::getStandardProgram() {
    return builtIn(kStandardKey, GLProgram::STANDARD_FRAGMENT);
}

GLProgram* ProgramCache::getAlphaTestProgram() {
    return builtIn(kAlphaTestKey, GLProgram::ALPHA_TEST_FRAGMENT);
}

} // namespace engine
