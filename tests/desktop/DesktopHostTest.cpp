#include "Desktop/DesktopHost.h"

#include "Base/Log.h"
#include "SDK/KivSDK.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh pictures folder per test; the desktop host is the game's host meanwhile.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
        pictures =
            fs::temp_directory_path() / ("quillop_desktop_" + std::to_string(getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pictures);
        fs::create_directories(pictures);
    }
    void TearDown() override {
        KivSDK::getInstance()->setHostBridge(nullptr);
        engine::setLogSink(nullptr);
        fs::remove_all(pictures);
    }
    KivSDK* useHost(fs::path folder) {
        KivSDK::getInstance()->setHostBridge(std::make_shared<DesktopHost>(std::move(folder)));
        return KivSDK::getInstance();
    }

    fs::path pictures;
    std::vector<std::string> lines;
};

TEST_F(DesktopHostTest, CaptureFolderIsCreatedUnderThePicturesFolder) {
    KivSDK* sdk = useHost(pictures);
    std::string folder = sdk->getCaptureImgPath();
    EXPECT_EQ(folder, (pictures / "Quillop").string() + "/");
    EXPECT_TRUE(fs::is_directory(pictures / "Quillop"));
    EXPECT_EQ(sdk->getCaptureImgPath(), folder);
    EXPECT_TRUE(lines.empty());
}

TEST_F(DesktopHostTest, CaptureFolderCreatesMissingParents) {
    EXPECT_EQ(useHost(pictures / "Bilder")->getCaptureImgPath(),
              (pictures / "Bilder" / "Quillop").string() + "/");
}

TEST_F(DesktopHostTest, NoPicturesFolderGivesEmptyTextAndALogLine) {
    EXPECT_EQ(useHost({})->getCaptureImgPath(), "");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("DesktopHost: no pictures folder", 0), 0u);
}

TEST_F(DesktopHostTest, AFolderThatCannotBeMadeGivesEmptyTextAndALogLine) {
    std::ofstream(pictures / "Quillop") << "a file where the folder should be";
    EXPECT_EQ(useHost(pictures)->getCaptureImgPath(), "");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(
        lines[0].rfind("DesktopHost: cannot create the picture folder " + (pictures / "Quillop").string(), 0),
        0u);
}

TEST_F(DesktopHostTest, GalleryRefreshIsALogLine) {
    useHost(pictures)->flushCapturePicture("/home/ann/Pictures/Quillop/house.jpg");
    EXPECT_EQ(lines,
              std::vector<std::string>{"DesktopHost: picture saved to /home/ann/Pictures/Quillop/house.jpg"});
}

TEST_F(DesktopHostTest, OnlyTheTwoPictureMethodsExist) {
    DesktopHost host(pictures);
    EXPECT_TRUE(host.findStaticMethod("getCaptureImgPath", "()Ljava/lang/String;"));
    EXPECT_TRUE(host.findStaticMethod("flushCameraEnviroment", "(Ljava/lang/String;)V"));
    EXPECT_FALSE(host.findStaticMethod("getCaptureImgPath", "()V"));
    EXPECT_FALSE(host.findStaticMethod("flushCameraEnvironment", "(Ljava/lang/String;)V"));
    for (const char* name : {"hideBannerAD", "showPopAD", "ExitAD", "isNativeLoaded", "share", "comment",
                             "sendEmail", "showParentsMail", "isNetworkAvailable", "GetBannerHeight"})
        for (const char* signature : {"()V", "()Z", "()I", "(Ljava/lang/String;)V"})
            EXPECT_FALSE(host.findStaticMethod(name, signature)) << name << signature;
}

TEST_F(DesktopHostTest, TheGameRunsWithoutAdsSharingOrRating) {
    KivSDK* sdk = useHost(pictures);
    sdk->hideBannerAD();
    sdk->share("");
    sdk->comment();
    EXPECT_FALSE(sdk->haveNativeAd());
    EXPECT_FALSE(sdk->isNativeWithNgs());
    EXPECT_EQ(sdk->getBannerHeight(), 100);
    EXPECT_TRUE(lines.empty());
}

// Sets environment variables for one test and puts the old values back.
class EnvironmentTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const auto& [name, value] : _saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    void set(const std::string& name, const char* value) {
        if (_saved.count(name) == 0) {
            const char* old = std::getenv(name.c_str());
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

struct PicturesCase {
    const char* xdgPictures;
    const char* home;
    fs::path expected;
};

TEST_F(EnvironmentTest, PicturesFolderComesFromXdgThenHome) {
    const std::vector<PicturesCase> cases = {
        {"/data/pics", "/home/ann", "/data/pics"},
        {nullptr, "/home/ann", "/home/ann/Pictures"},
        {"relative/pics", "/home/ann", "/home/ann/Pictures"},
        {"", "/home/ann", "/home/ann/Pictures"},
        {nullptr, "relative", ""},
        {nullptr, nullptr, ""},
    };
    for (const PicturesCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.xdgPictures ? c.xdgPictures : "(unset)") << " / "
                                        << (c.home ? c.home : "(unset)"));
        set("XDG_PICTURES_DIR", c.xdgPictures);
        set("HOME", c.home);
        EXPECT_EQ(DesktopHost::userPicturesDirectory(), c.expected);
    }
}

} // namespace
