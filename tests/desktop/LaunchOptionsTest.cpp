/*
 * Checks the reading of the command line and the search for the resource folder.
 * parseLaunchOptions takes the arguments as a list and returns options together with an error
 * text, so a refused line can be tested by its exact message. findResourceFolder starts at the
 * program's folder and is tried on a scratch tree on disk that each test fills as it needs.
 */
#include "Desktop/LaunchOptions.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(LaunchOptionsTest, NoArgumentsGiveTheDefaults) {
    LaunchOptionsResult result = parseLaunchOptions({});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.options.width, 960);
    EXPECT_EQ(result.options.height, 640);
    EXPECT_FALSE(result.options.fullScreen);
    // No seed is a state of its own, kept apart from a seed of 0 by the optional.
    EXPECT_FALSE(result.options.seed.has_value());
    EXPECT_TRUE(result.options.dataFolder.empty());
    EXPECT_TRUE(result.options.resourceFolder.empty());
    EXPECT_TRUE(result.options.scriptFile.empty());
    EXPECT_EQ(result.options.drawEvery, 10);
    EXPECT_FALSE(result.options.showPictureNames);
    EXPECT_FALSE(result.options.verbose);
    EXPECT_FALSE(result.options.showHelp);
    EXPECT_FALSE(result.options.stats);
    EXPECT_FALSE(result.options.firstFrameOnly);
}

TEST(LaunchOptionsTest, EveryOptionLandsInItsField) {
    LaunchOptionsResult result =
        parseLaunchOptions({"--size", "1920x1080", "--fullscreen", "--data", "/tmp/d", "--res", "/src/res",
                            "--seed", "4294967295", "--script", "play.txt", "--shots", "out", "--draw-every",
                            "3", "--show-picture-names", "--verbose", "--stats", "--first-frame-only"});
    ASSERT_TRUE(result.ok()) << result.error;
    const LaunchOptions& options = result.options;
    EXPECT_EQ(options.width, 1920);
    EXPECT_EQ(options.height, 1080);
    EXPECT_TRUE(options.fullScreen);
    EXPECT_EQ(options.dataFolder, "/tmp/d");
    EXPECT_EQ(options.resourceFolder, "/src/res");
    // 4294967295 is the largest 32-bit unsigned value; one more is refused in the error cases
    // below. An empty optional compares unequal, so this also proves that a seed was set.
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.scriptFile, "play.txt");
    EXPECT_EQ(options.shotsFolder, "out");
    EXPECT_EQ(options.drawEvery, 3);
    EXPECT_TRUE(options.showPictureNames);
    EXPECT_TRUE(options.verbose);
    EXPECT_TRUE(options.stats);
    EXPECT_TRUE(options.firstFrameOnly);
}

TEST(LaunchOptionsTest, HelpIsAskedForEitherWay) {
    EXPECT_TRUE(parseLaunchOptions({"--help"}).options.showHelp);
    EXPECT_TRUE(parseLaunchOptions({"-h"}).options.showHelp);
}

// A command line that must be refused, and the exact message it must give.
struct BadCommandLine {
    std::vector<std::string> arguments;
    std::string error;
};

class LaunchOptionsErrorTest : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(LaunchOptionsErrorTest, IsRefusedWithAReason) {
    LaunchOptionsResult result = parseLaunchOptions(GetParam().arguments);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, GetParam().error);
}

// A size needs two positive numbers and nothing after them: "0x640" has width 0, "960x640px" has
// trailing text, and 99999999999 doesn't fit in 32 bits. An option at the end of the line "needs a
// value", while empty text that was given, as for --data, is a bad value. A bare "960x640" counts
// as an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchOptionsErrorTest,
    ::testing::Values(BadCommandLine{{"--window"}, "unknown option --window"},
                      BadCommandLine{{"960x640"}, "unknown option 960x640"},
                      BadCommandLine{{"--fullscreen", "--seed"}, "--seed needs a value"},
                      BadCommandLine{{"--size", "960"}, "bad value for --size: \"960\""},
                      BadCommandLine{{"--size", "0x640"}, "bad value for --size: \"0x640\""},
                      BadCommandLine{{"--size", "960x-1"}, "bad value for --size: \"960x-1\""},
                      BadCommandLine{{"--size", "960x640px"}, "bad value for --size: \"960x640px\""},
                      BadCommandLine{{"--size", "99999999999x640"},
                                     "bad value for --size: \"99999999999x640\""},
                      BadCommandLine{{"--seed", "-1"}, "bad value for --seed: \"-1\""},
                      BadCommandLine{{"--seed", "4294967296"}, "bad value for --seed: \"4294967296\""},
                      BadCommandLine{{"--seed", "12a"}, "bad value for --seed: \"12a\""},
                      BadCommandLine{{"--draw-every", "0"}, "bad value for --draw-every: \"0\""},
                      BadCommandLine{{"--data", ""}, "bad value for --data: \"\""}));

// A scratch tree standing in for a source tree with its build folder.
class ResourceFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("quillop_launcher_" + std::to_string(getpid()));
        // Clears what an earlier run with the same process id may have left; a stray "res" would
        // change which folder is found.
        fs::remove_all(root);
        fs::create_directories(root / "build" / "release");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_F(ResourceFolderTest, ANextToTheProgramWinsOverTheSourceTree) {
    fs::create_directories(root / "res");
    // Both candidates exist here, so the result shows which is preferred, not merely which is
    // there.
    fs::create_directories(root / "build" / "release" / "res");
    EXPECT_EQ(findResourceFolder(root / "build" / "release"), root / "build" / "release" / "res");
}

TEST_F(ResourceFolderTest, ABuildFolderFindsTheSourceTreeWithOrWithoutTrailingSlash) {
    fs::create_directories(root / "res");
    // With "res" only at the root, the search has to climb from build/release past build, two
    // levels up.
    EXPECT_EQ(findResourceFolder(root / "build" / "release"), root / "res");
    // In std::filesystem the parent of "release/" is "release" itself, so a trailing slash can
    // cost a climb one level. The result must be the same without and with it.
    EXPECT_EQ(findResourceFolder((root / "build" / "release").string() + "/"), root / "res");
}

TEST_F(ResourceFolderTest, NothingFoundIsEmpty) {
    EXPECT_TRUE(findResourceFolder(root / "build" / "release").empty());
}

TEST_F(ResourceFolderTest, AFileNamedResIsNotAFolder) {
    fs::create_directories(root / "build" / "release");
    // Creates an empty plain file with the name searched for. The path exists, so a test for
    // existence alone would accept it; only a directory may count.
    std::FILE* file = std::fopen((root / "build" / "release" / "res").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_TRUE(findResourceFolder(root / "build" / "release").empty());
}

} // namespace
