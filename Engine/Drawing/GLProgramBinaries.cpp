/*
 * Stores linked GL programs in files and restores them, so that a stored binary can stand in for
 * compiling and linking. Loading and saving pass the same gate first: a folder is set and the
 * driver offers the extension. The first pass through that gate also fetches the two extension
 * entry points, which both then call through file-wide pointers. Both find their file through one
 * key made of the driver's strings and the shader sources. Loading answers 0 on failure, which
 * tells the caller to build from source.
 */
#include "Drawing/GLProgramBinaries.h"

#include "Base/Log.h"
#include "Platform/KeptFile.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL2/SDL.h>

#include <cstring>
#include <span>
#include <vector>

namespace engine {

namespace {
// Null until driverKeepsBinaries has run; call them only after it has answered true.
PFNGLGETPROGRAMBINARYOESPROC getBinary = nullptr;
PFNGLPROGRAMBINARYOESPROC setBinary = nullptr;

const char* glText(GLenum name) {
    // glGetString gives null on an error, which neither std::string nor strstr accepts.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// Kept after the key: the binary's format, then the binary.
struct Kept {
    GLenum format = 0;
    std::vector<char> binary;
};

bool readKept(const std::string& path, const std::string& key, Kept& kept) {
    std::vector<char> bytes = KeptFile::read(path, key);
    // Equal is too short as well: with a 4-byte format, 4 bytes hold no binary and 5 hold one byte
    // of it.
    if (bytes.size() <= sizeof kept.format)
        return false;
    std::memcpy(&kept.format, bytes.data(), sizeof kept.format);
    kept.binary.assign(bytes.begin() + sizeof kept.format, bytes.end());
    return true;
}
} // namespace

bool GLProgramBinaries::driverKeepsBinaries() {
    if (_driverAnswer < 0) {
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
        getBinary =
            reinterpret_cast<PFNGLGETPROGRAMBINARYOESPROC>(SDL_GL_GetProcAddress("glGetProgramBinaryOES"));
        setBinary = reinterpret_cast<PFNGLPROGRAMBINARYOESPROC>(SDL_GL_GetProcAddress("glProgramBinaryOES"));
        // Becomes 0 or 1, so the driver is asked once per object.
        _driverAnswer = formats > 0 && getBinary && setBinary &&
                        std::strstr(glText(GL_EXTENSIONS), "GL_OES_get_program_binary");
        glGetError(); // an unknown query is no fault of the frame's
    }
    return _driverAnswer == 1;
}

std::string GLProgramBinaries::keyFor(const std::string& vertex, const std::string& fragment) {
    return std::string(glText(GL_VENDOR)) + "\n" + glText(GL_RENDERER) + "\n" + glText(GL_VERSION) + "\n" +
           vertex + "\n" + fragment;
}

std::string GLProgramBinaries::fileFor(const std::string& key) const {
    return KeptFile::pathFor(_folder, key, ".bin");
}

unsigned int GLProgramBinaries::load(const std::string& vertex, const std::string& fragment) {
    if (_folder.empty() || !driverKeepsBinaries())
        return 0;
    const std::string key = keyFor(vertex, fragment);
    Kept kept;
    if (!readKept(fileFor(key), key, kept))
        return 0;
    GLuint program = glCreateProgram();
    // A refusal is not returned here; it shows as a failed link status below.
    setBinary(program, kept.format, kept.binary.data(), static_cast<GLint>(kept.binary.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        glDeleteProgram(program);
        // Takes the error a refusal may raise, so that a later glGetError does not report it.
        glGetError();
        return 0;
    }
    glUseProgram(program);
    return program;
}

void GLProgramBinaries::save(unsigned int program, const std::string& vertex, const std::string& fragment) {
    if (_folder.empty() || !driverKeepsBinaries())
        return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
    if (length <= 0)
        return;
    Kept kept;
    kept.binary.resize(static_cast<std::size_t>(length));
    GLsizei written = 0;
    // The driver may write less than the length it announced, so only the written bytes are kept.
    getBinary(program, length, &written, &kept.format, kept.binary.data());
    if (written <= 0)
        return;
    const std::string key = keyFor(vertex, fragment);
    // The format's raw bytes go first, the layout readKept takes apart.
    const std::span<const char> format(reinterpret_cast<const char*>(&kept.format), sizeof kept.format);
    if (!KeptFile::write(fileFor(key), key, {format, std::span<const char>(kept.binary.data(), written)}))
        log("GLProgram: cannot keep a program binary in %s", _folder.c_str());
}

} // namespace engine
