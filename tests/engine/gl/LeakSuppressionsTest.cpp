/*
 * Checks that the leak suppressions of the asan test preset name nothing but the GL driver. The
 * preset file gives the suppression file's name, and each pattern in that file is then looked for
 * in the names of the libraries loaded into this process. The window must exist first, since its
 * GL context is what brings the driver libraries in.
 */
#include "engine/gl/GLTestSupport.h"

#include <rapidjson/document.h>

#include <fstream>
#include <iterator>
#include <link.h>
#include <sstream>

namespace {

// A file that cannot be opened gives an empty string, which the test reports.
std::string readText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The suppression file that the test preset hands the leak checker.
std::string presetSuppressionFile() {
    rapidjson::Document presets;
    presets.Parse(readText(QUILLOP_SOURCE_DIR "/CMakePresets.json").c_str());
    for (const auto& preset : presets["testPresets"].GetArray()) {
        // The HasMember checks come first because rapidjson's operator[] asserts on a missing
        // member.
        if (preset["name"] != "asan" || !preset.HasMember("environment") ||
            !preset["environment"].HasMember("LSAN_OPTIONS"))
            continue;
        std::string options = preset["environment"]["LSAN_OPTIONS"].GetString();
        std::size_t start = options.find("suppressions=");
        if (start == std::string::npos)
            return "";
        // 13 is the length of "suppressions=". In "suppressions=a.txt:x=0" the colon is at 18, so
        // 18 - 0 - 13 = 5 characters, "a.txt", are taken. Without a colon the count is huge and
        // substr takes the rest.
        std::string file = options.substr(start + 13, options.find(':', start) - start - 13);
        const std::string sourceDir = "${sourceDir}";
        // CMake expands this macro itself, but the JSON is read raw here.
        if (file.rfind(sourceDir, 0) == 0)
            file = QUILLOP_SOURCE_DIR + file.substr(sourceDir.size());
        return file;
    }
    return "";
}

std::vector<std::string> loadedLibraries() {
    std::vector<std::string> names;
    // The callback is a plain C function pointer, so the lambda captures nothing and gets the
    // vector through `out`.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            // Any other value would end the walk early.
            return 0;
        },
        &names);
    return names;
}

bool isGLDriver(const std::string& library) {
    for (const char* driver : {"/dri/", "libLLVM-", "libEGL_mesa.so", "libglapi.so"}) {
        if (library.find(driver) != std::string::npos)
            return true;
    }
    return false;
}

// A pattern matches any frame of a leak's stack: one that matched a library of ours, the C and C++
// runtimes or SDL would hide real leaks. Each must match a library the GL context loaded, and only
// driver libraries.
TEST(LeakSuppressions, TheTestPresetHidesOnlyTheGLDriver) {
    if (!testWindow())
        GTEST_SKIP() << "no GL context";
    std::string file = presetSuppressionFile();
    ASSERT_FALSE(file.empty()) << "the asan test preset gives the leak checker no suppression file";
    std::istringstream lines(readText(file));
    ASSERT_FALSE(lines.str().empty()) << file;
    std::vector<std::string> libraries = loadedLibraries();
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        SCOPED_TRACE(line);
        ASSERT_EQ(line.rfind("leak:", 0), 0u) << "only leak suppressions";
        std::string pattern = line.substr(5);
        // The search below compares plain text, so a wildcard would not be understood.
        EXPECT_EQ(pattern.find('*'), std::string::npos);
        int driverMatches = 0;
        for (const std::string& library : libraries) {
            if (library.find(pattern) == std::string::npos)
                continue;
            EXPECT_TRUE(isGLDriver(library)) << library;
            ++driverMatches;
        }
        EXPECT_GT(driverMatches, 0) << "names no library the GL context loaded";
    }
}

} // namespace
