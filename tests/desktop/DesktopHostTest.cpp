#include "Desktop/DesktopHost.h"

#include "Base/Log.h"
#include "SDK/KivSDK.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
        // The sink captures `this`, so it has to be taken out again in TearDown before the fixture
        // is destroyed.
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
        // Process id and test name together keep tests apart, even when several test processes run
        // at the same time.
        pictures =
            fs::temp_directory_path() / ("quillop_desktop_" + std::to_string(getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an earlier run may carry the same
        // name; the tests count on an empty one.
        fs::remove_all(pictures);
        fs::create_directories(pictures);
    }
    void TearDown() override {
        // The SDK singleton outlives the test, so it must let go of a host whose folder is about
        // to be deleted.
        KivSDK::getInstance()->setHostBridge(nullptr);
        engine::setLogSink(nullptr);
        fs::remove_all(pictures);
    }
    // Installs a new host over the given folder and returns the SDK, so that a test can chain its
    // call. Each use replaces the host before it, along with what that host remembered.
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
    // The path ends in a slash, so a caller can append a file name directly.
    EXPECT_EQ(folder, (pictures / "Quillop").string() + "/");
    EXPECT_TRUE(fs::is_directory(pictures / "Quillop"));
    // The second call meets a folder that already exists; that must give the same answer and log
    // nothing.
    EXPECT_EQ(sdk->getCaptureImgPath(), folder);
    EXPECT_TRUE(lines.empty());
}

TEST_F(DesktopHostTest, CaptureFolderCreatesMissingParents) {
    EXPECT_EQ(useHost(pictures / "Bilder")->getCaptureImgPath(),
              (pictures / "Bilder" / "Quillop").string() + "/");
}

TEST_F(DesktopHostTest, NoPicturesFolderGivesEmptyTextAndALogLine) {
    // The braces make an empty path, which stands for "no pictures folder known".
    EXPECT_EQ(useHost({})->getCaptureImgPath(), "");
    ASSERT_EQ(lines.size(), 1u);
    // rfind with start position 0 can only match at the very beginning, so a result of 0 means
    // "starts with"; the rest of the line is left open.
    EXPECT_EQ(lines[0].rfind("DesktopHost: no pictures folder", 0), 0u);
}

TEST_F(DesktopHostTest, AFolderThatCannotBeMadeGivesEmptyTextAndALogLine) {
    // A plain file takes the name, so the directory can't be made. The temporary stream closes at
    // the end of the statement, which puts the file on disk before the host looks.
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

// Lookups go by name and JNI signature together: "(Ljava/lang/String;)V" takes a string and
// returns nothing, "()Ljava/lang/String;" takes nothing and returns a string. A right name with a
// wrong signature must fail too.
TEST_F(DesktopHostTest, OffersThePictureAndMailMethodsOnly) {
    DesktopHost host(pictures);
    for (const auto& [name, signature] :
         std::vector<std::pair<const char*, const char*>>{{"getCaptureImgPath", "()Ljava/lang/String;"},
                                                          {"flushCameraEnviroment", "(Ljava/lang/String;)V"},
                                                          {"share", "()V"},
                                                          {"sendEmail", "(Ljava/lang/String;)V"},
                                                          {"showParentsMail", "()V"}})
        EXPECT_TRUE(host.findStaticMethod(name, signature)) << name;
    EXPECT_FALSE(host.findStaticMethod("getCaptureImgPath", "()V"));
    // Names are matched letter for letter: the host answers to "flushCameraEnviroment" as listed
    // above, and one more letter makes it a different method.
    EXPECT_FALSE(host.findStaticMethod("flushCameraEnvironment", "(Ljava/lang/String;)V"));
    // Seven names with four signatures each make 28 lookups, so an ad or rating method can't slip
    // in under another signature.
    for (const char* name : {"hideBannerAD", "showPopAD", "ExitAD", "isNativeLoaded", "comment",
                             "isNetworkAvailable", "GetBannerHeight"})
        for (const char* signature : {"()V", "()Z", "()I", "(Ljava/lang/String;)V"})
            EXPECT_FALSE(host.findStaticMethod(name, signature)) << name << signature;
}

TEST_F(DesktopHostTest, TheGameRunsWithoutAdsOrRating) {
    KivSDK* sdk = useHost(pictures);
    sdk->hideBannerAD();
    sdk->comment();
    EXPECT_FALSE(sdk->haveNativeAd());
    EXPECT_FALSE(sdk->isNativeWithNgs());
    // The host has no GetBannerHeight under the signatures tried above, yet the SDK must still
    // report a height of 100.
    EXPECT_EQ(sdk->getBannerHeight(), 100);
    // Calls that the host doesn't offer pass silently; a log line here would fail the test.
    EXPECT_TRUE(lines.empty());
}

// Stand-ins for the desktop's programs: each writes the arguments it got, one a line, beside itself.
class DesktopProgramsTest : public DesktopHostTest {
protected:
    void SetUp() override {
        // The base goes first because it empties and creates `pictures`, and `bin` lies inside it.
        DesktopHostTest::SetUp();
        const char* path = std::getenv("PATH");
        // Copied into a string because the pointer from getenv may no longer be valid after
        // setenv.
        _oldPath = path ? path : "";
        bin = pictures / "bin";
        fs::create_directories(bin);
        // PATH holds nothing but this folder, so a real xdg-open or xdg-email on the machine can't
        // be found and started.
        setenv("PATH", bin.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", _oldPath.c_str(), 1);
        DesktopHostTest::TearDown();
    }
    void addStandIn(const std::string& program) {
        // The script writes to a ".part" file and renames it when done, so a reader that sees
        // ".args" sees all of it. With no arguments the file still appears, but empty. mv needs
        // its full path because PATH leads only to `bin`.
        fs::path script = bin / program;
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                                 "\"$0.part\"\n/bin/mv \"$0.part\" \"$0.args\"\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    // What the stand-in was called with; the program runs on its own, so this waits for its file.
    std::vector<std::string> argumentsOf(const std::string& program) {
        fs::path file = bin / (program + ".args");
        // Polls every 10 ms, up to 1000 times, so it waits about ten seconds at most; a file that
        // is still absent then reads as no arguments.
        for (int i = 0; i < 1000 && !fs::exists(file); ++i)
            usleep(10000);
        std::ifstream in(file);
        std::vector<std::string> arguments;
        for (std::string line; std::getline(in, line);)
            arguments.push_back(line);
        return arguments;
    }

    fs::path bin;

private:
    std::string _oldPath;
};

// Spaces and shell characters reach the program untouched: no shell reads them.
const std::string kPicture = "/home/ann/Pictures/Quillop/my house; $(touch gone).jpg";

struct ProgramCase {
    const char* what;
    std::function<void(KivSDK&)> press;
    const char* program;
    std::vector<std::string> arguments;
};

TEST_F(DesktopProgramsTest, EachButtonRunsItsProgramWithThePathAsAnArgument) {
    const std::vector<ProgramCase> cases = {
        {"share opens the saved picture",
         [](KivSDK& sdk) {
             // share gets empty text here, yet the picture's path is expected: the host has to
             // remember it from the flush, so the flush comes first.
             sdk.flushCapturePicture(kPicture);
             sdk.share("");
         },
         "xdg-open",
         {kPicture}},
        {"e-mail attaches the picture",
         [](KivSDK& sdk) { sdk.shareToEmail(kPicture); },
         "xdg-email",
         {"--attach", kPicture}},
        {"the parents' mail is a new mail", [](KivSDK& sdk) { sdk.showParentsMail(); }, "xdg-email", {}},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Two cases use xdg-email. Without this, argumentsOf would find the file of the earlier
        // case at once and return its arguments.
        fs::remove(bin / (std::string(c.program) + ".args"));
        addStandIn(c.program);
        c.press(*useHost(pictures));
        EXPECT_EQ(argumentsOf(c.program), c.arguments);
    }
    EXPECT_FALSE(fs::exists("gone"));
}

TEST_F(DesktopProgramsTest, AMissingProgramIsALogLineOnly) {
    KivSDK* sdk = useHost(pictures);
    sdk->share("");
    sdk->flushCapturePicture(kPicture);
    sdk->share("");
    sdk->shareToEmail(kPicture);
    sdk->showParentsMail();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "DesktopHost: share before any picture was saved",
                         "DesktopHost: picture saved to " + kPicture,
                         "DesktopHost: xdg-open is not installed, so nothing opens",
                         "DesktopHost: xdg-email is not installed, so nothing opens",
                         "DesktopHost: xdg-email is not installed, so nothing opens",
                     }));
}

// Sets environment variables for one test and puts the old values back.
class EnvironmentTest : public ::testing::Test {
protected:
    void TearDown() override {
        // An empty optional means the variable was not set before, so it is removed rather than
        // set to empty text.
        for (const auto& [name, value] : _saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    void set(const std::string& name, const char* value) {
        // Only the first change of a name saves its old value. The cases below set the same names
        // repeatedly, and saving again would keep a test's value as the old one.
        if (_saved.count(name) == 0) {
            const char* old = std::getenv(name.c_str());
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

// One environment and the folder it must lead to. A null variable is unset, which is a different
// case from empty text.
struct PicturesCase {
    const char* xdgPictures;
    const char* home;
    const char* userDirs; // the user-dirs file's text; null for no file
    fs::path expected;
};

TEST_F(EnvironmentTest, PicturesFolderComesFromXdgThenUserDirsThenHome) {
    fs::path config = fs::temp_directory_path() / ("quillop_userdirs_" + std::to_string(getpid()));
    // An absolute XDG_PICTURES_DIR wins over the file; an empty or relative one is passed over. In
    // the file, "$HOME/Bilder" with home /home/ann becomes /home/ann/Bilder, while the relative
    // "photos" falls back to /home/ann/Pictures. Without an absolute HOME and with no other
    // source, the result is empty.
    const std::vector<PicturesCase> cases = {
        {"/data/pics", "/home/ann", "XDG_PICTURES_DIR=\"/elsewhere\"\n", "/data/pics"},
        {nullptr, "/home/ann", nullptr, "/home/ann/Pictures"},
        {"relative/pics", "/home/ann", nullptr, "/home/ann/Pictures"},
        {"", "/home/ann", nullptr, "/home/ann/Pictures"},
        {nullptr, "relative", nullptr, ""},
        {nullptr, nullptr, nullptr, ""},
        {nullptr, "/home/ann",
         "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/ann/Bilder"},
        {nullptr, "/home/ann", "XDG_PICTURES_DIR=\"/media/photos\"\n", "/media/photos"},
        {nullptr, "/home/ann", "XDG_PICTURES_DIR=\"photos\"\n", "/home/ann/Pictures"},
        {nullptr, "/home/ann", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/home/ann/Pictures"},
    };
    for (const PicturesCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.xdgPictures ? c.xdgPictures : "(unset)") << " / " << (c.home ? c.home : "(unset)")
                     << " / " << (c.userDirs ? c.userDirs : "(no file)"));
        // Starts each case without a user-dirs file, or the text of an earlier case would be read
        // by one that expects none.
        fs::remove_all(config);
        fs::create_directories(config);
        if (c.userDirs)
            std::ofstream(config / "user-dirs.dirs") << c.userDirs;
        set("XDG_PICTURES_DIR", c.xdgPictures);
        set("HOME", c.home);
        set("XDG_CONFIG_HOME", config.c_str());
        EXPECT_EQ(DesktopHost::userPicturesDirectory(), c.expected);
    }
    fs::remove_all(config);
}

} // namespace
