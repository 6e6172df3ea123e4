#include "Drawing/GLProgramBinaries.h"

#include "Base/Log.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {
PFNGLGETPROGRAMBINARYOESPROC getBinary = nullptr;
PFNGLPROGRAMBINARYOESPROC setBinary = nullptr;

const char* glText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// FNV-1a: only names the file; the key inside it decides.
std::uint64_t hashOf(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

// A file: the key's length, the key, the binary format, then the binary.
struct Kept {
    GLenum format = 0;
    std::vector<char> binary;
};

std::vector<char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool readKept(const std::string& path, const std::string& key, Kept& kept) {
    std::vector<char> bytes = readAll(path);
    std::uint32_t keyLength = 0;
    const std::size_t head = sizeof keyLength;
    if (bytes.size() < head)
        return false;
    std::memcpy(&keyLength, bytes.data(), head);
    const std::size_t binaryAt = head + keyLength + sizeof kept.format;
    if (keyLength != key.size() || bytes.size() <= binaryAt ||
        std::memcmp(bytes.data() + head, key.data(), key.size()) != 0)
        return false;
    std::memcpy(&kept.format, bytes.data() + head + keyLength, sizeof kept.format);
    kept.binary.assign(bytes.begin() + static_cast<std::ptrdiff_t>(binaryAt), bytes.end());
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
    return (std::filesystem::path(_folder) /
            formatString("%016llx.bin", static_cast<unsigned long long>(hashOf(key))))
        .string();
}

unsigned int GLProgramBinaries::load(const std::string& vertex, const std::string& fragment) {
    if (_folder.empty() || !driverKeepsBinaries())
        return 0;
    const std::string key = keyFor(vertex, fragment);
    Kept kept;
    if (!readKept(fileFor(key), key, kept))
        return 0;
    GLuint program = glCreateProgram();
    setBinary(program, kept.format, kept.binary.data(), static_cast<GLint>(kept.binary.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        glDeleteProgram(program);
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
    getBinary(program, length, &written, &kept.format, kept.binary.data());
    if (written <= 0)
        return;
    const std::string key = keyFor(vertex, fragment);
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    const auto keyLength = static_cast<std::uint32_t>(key.size());
    std::ofstream out(fileFor(key), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&keyLength), sizeof keyLength);
    out.write(key.data(), static_cast<std::streamsize>(key.size()));
    out.write(reinterpret_cast<const char*>(&kept.format), sizeof kept.format);
    out.write(kept.binary.data(), written);
    if (!out)
        log("GLProgram: cannot keep a program binary in %s", _folder.c_str());
}

} // namespace engine
