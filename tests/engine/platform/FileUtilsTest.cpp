/*
 * Checks file lookup, the writable folder, the wall clock hook and the seeded random numbers. The
 * fixture builds a small tree in a temporary folder named after the process id, points the shared
 * file utilities at it, and restores the old paths before deleting it. One relative name exists
 * both under the root and under res with different text, so the text that is read tells which
 * folder was searched first.
 */
#include "Platform/FileUtils.h"
#include "Platform/Clock.h"
#include "Platform/Random.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("quillop_fileutils_" + std::to_string(::getpid()));
        fs::create_directories(_root / "res" / "preview");
        fs::create_directories(_root / "preview");
        write(_root / "res" / "preview" / "10.jpg", "under-res");
        write(_root / "preview" / "10.jpg", "under-root");
        write(_root / "res" / "preview" / "0.jpg", "zero");
        _saved = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({_root.string()});
        // The flag puts res ahead of the root set just before; without it the root's copy of
        // 10.jpg would be found first.
        engine::FileUtils::getInstance().addSearchPath((_root / "res").string(), true);
    }
    void TearDown() override {
        engine::FileUtils::getInstance().setSearchPaths(_saved);
        fs::remove_all(_root);
    }
    static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

    fs::path _root;
    std::vector<std::string> _saved;
};

TEST_F(FileUtilsTest, ResFolderFirstRootStillSearched) {
    auto& files = engine::FileUtils::getInstance();
    EXPECT_EQ(files.getStringFromFile("preview/10.jpg"), "under-res");
    // A name that starts with "res/" fails under res and resolves from the root.
    EXPECT_EQ(files.getStringFromFile("res/preview/0.jpg"), "zero");
}

TEST_F(FileUtilsTest, MissingFilesReadEmpty) {
    auto& files = engine::FileUtils::getInstance();
    EXPECT_FALSE(files.isFileExist("nothing.json"));
    EXPECT_EQ(files.getStringFromFile("nothing.json"), "");
    EXPECT_TRUE(files.getDataFromFile("").empty());
    EXPECT_EQ(files.fullPathForFilename("preview"), ""); // a folder is not a file
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithSlash) {
    auto& files = engine::FileUtils::getInstance();
    // The fixture restores the search paths but not the writable path, so this test saves it and
    // puts it back itself.
    std::string previous = files.getWritablePath();
    files.setWritablePath((_root / "save").string());
    std::string path = files.getWritablePath();
    EXPECT_EQ(path.back(), '/');
    EXPECT_TRUE(fs::is_directory(path));
    files.setWritablePath(previous);
}

TEST(Clock, HookDrivesTheWallClock) {
    engine::setWallClockHook([] { return int64_t{1234}; });
    EXPECT_EQ(engine::wallClockMillis(), 1234);
    // Null brings back the real clock, whose milliseconds lie far above the hook's 1234.
    engine::setWallClockHook(nullptr);
    EXPECT_GT(engine::wallClockMillis(), 1'600'000'000'000);
}

TEST(Random, SameSeedSameSequenceInRange) {
    engine::seedRandom(7);
    int first[4];
    for (int& v : first)
        v = engine::random();
    // Seeding again restarts the sequence, so the values must match one by one.
    engine::seedRandom(7);
    for (int v : first) {
        int again = engine::random();
        EXPECT_EQ(v, again);
        EXPECT_GE(again, 0);
    }
    // Three equal values in a row would point to a generator stuck on one number.
    EXPECT_FALSE(first[0] == first[1] && first[1] == first[2]);
}

} // namespace
