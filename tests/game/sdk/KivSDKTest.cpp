/*
 * Checks how KivSDK turns its operations into static host methods looked up by name and signature,
 * and what it answers when there is no host, no such method or an answer of another type. Two
 * tables hold the commands and the yes-or-no questions, and several tests walk the same tables
 * against a RecordingHost. The host and the captured log lines start empty for each test, while
 * the KivSDK instance is shared, so the fixture connects a new host before each test and
 * disconnects it afterwards.
 */
#include "game/sdk/RecordingHost.h"

#include "Base/Log.h"
#include "SDK/KivSDK.h"

#include "Base/Value.h"
#include "Events/NotificationCenter.h"
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class KivSDKTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink keeps a pointer to this fixture, so TearDown() must take it away before the
        // fixture is destroyed.
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
        sdk->setHostBridge(host);
    }
    void TearDown() override {
        sdk->setHostBridge(nullptr);
        engine::setLogSink(nullptr);
    }

    KivSDK* sdk = KivSDK::getInstance();
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    std::vector<std::string> lines;
};

// One command without an answer: how to call it, and the host method, signature and arguments
// expected from that call. Signatures are written as JNI descriptors, so (IIII)V takes four ints
// and returns nothing.
struct VoidCase {
    const char* operation;
    std::function<void(KivSDK*)> call;
    const char* method;
    const char* signature;
    HostArguments arguments;
};

// The host's name can differ from the operation's, as with exitAD and ExitAD or shareToEmail and
// sendEmail, so both are listed. The text given to share() is not passed on: its row expects no
// arguments.
const std::vector<VoidCase>& voidCases() {
    static const std::vector<VoidCase> cases = {
        {"hideBannerAD", [](KivSDK* s) { s->hideBannerAD(); }, "hideBannerAD", "()V", {}},
        {"showBannerAD", [](KivSDK* s) { s->showBannerAD(); }, "showBannerAD", "()V", {}},
        {"showPopAD", [](KivSDK* s) { s->showPopAD(); }, "showPopAD", "()V", {}},
        {"exitAD", [](KivSDK* s) { s->exitAD(); }, "ExitAD", "()V", {}},
        {"showOnLoadAd", [](KivSDK* s) { s->showOnLoadAd(); }, "showOnLoadAds", "()V", {}},
        {"showNativeAd", [](KivSDK* s) { s->showNativeAd(); }, "showNativeAd", "()V", {}},
        {"showNativeAdForLoading",
         [](KivSDK* s) { s->showNativeAdForLoading(); },
         "showNativeAdForLoading",
         "()V",
         {}},
        {"showNativeAdWithRect",
         [](KivSDK* s) { s->showNativeAdWithRect(1, 2, 3, 4, 0); },
         "showNativeAdWithRect",
         "(IIIII)V",
         {1, 2, 3, 4, 0}},
        {"hideNativeAd", [](KivSDK* s) { s->hideNativeAd(); }, "hideNativeAd", "()V", {}},
        {"showOptAD", [](KivSDK* s) { s->showOptAD(5, 6, 7, 8); }, "showOptAD", "(IIII)V", {5, 6, 7, 8}},
        {"hideOptAD", [](KivSDK* s) { s->hideOptAD(); }, "hideOptAD", "()V", {}},
        {"clickDevAd", [](KivSDK* s) { s->clickDevAd(); }, "devAdClick", "()V", {}},
        {"share", [](KivSDK* s) { s->share("look at my house"); }, "share", "()V", {}},
        {"comment", [](KivSDK* s) { s->comment(); }, "comment", "()V", {}},
        {"shareToEmail",
         [](KivSDK* s) { s->shareToEmail("/pics/a.jpg"); },
         "sendEmail",
         "(Ljava/lang/String;)V",
         {std::string("/pics/a.jpg")}},
        {"flushCapturePicture",
         [](KivSDK* s) { s->flushCapturePicture("/pics/b.jpg"); },
         "flushCameraEnviroment",
         "(Ljava/lang/String;)V",
         {std::string("/pics/b.jpg")}},
        {"showParentsMail", [](KivSDK* s) { s->showParentsMail(); }, "showParentsMail", "()V", {}},
        {"showUmEvent",
         [](KivSDK* s) { s->showUmEvent("room_done"); },
         "censusEventTimes",
         "(Ljava/lang/String;)V",
         {std::string("room_done")}},
    };
    return cases;
}

TEST_F(KivSDKTest, EveryCommandCallsItsHostMethodWithItsArguments) {
    for (const VoidCase& c : voidCases()) {
        SCOPED_TRACE(c.operation);
        host->offer(c.method, c.signature);
        // Offers pile up over the loop, but the calls are cleared so that exactly one belongs to
        // this row.
        host->calls.clear();
        c.call(sdk);
        ASSERT_EQ(host->calls.size(), 1u);
        EXPECT_EQ(host->calls[0].name, c.method);
        EXPECT_EQ(host->calls[0].signature, c.signature);
        EXPECT_EQ(host->calls[0].arguments, c.arguments);
    }
}

TEST_F(KivSDKTest, EveryCommandAsksForItsMethodAndDoesNothingWhenTheHostLacksIt) {
    for (const VoidCase& c : voidCases()) {
        SCOPED_TRACE(c.operation);
        // Nothing is offered here, so each lookup misses. A command that skipped its lookup would
        // leave this list empty.
        host->lookups.clear();
        c.call(sdk);
        ASSERT_EQ(host->lookups.size(), 1u);
        EXPECT_EQ(host->lookups[0].first, c.method);
        EXPECT_EQ(host->lookups[0].second, c.signature);
    }
    EXPECT_TRUE(host->calls.empty());
}

struct QuestionCase {
    const char* operation;
    std::function<bool(KivSDK*)> ask;
    const char* method;
};

const std::vector<QuestionCase>& questionCases() {
    static const std::vector<QuestionCase> cases = {
        {"haveNativeAd", [](KivSDK* s) { return s->haveNativeAd(); }, "isNativeLoaded"},
        {"isNativeWithNgs", [](KivSDK* s) { return s->isNativeWithNgs(); }, "isNativeWithPop"},
        {"canShowOptAD", [](KivSDK* s) { return s->canShowOptAD(); }, "canShowOptAD"},
        {"haveDevAd", [](KivSDK* s) { return s->haveDevAd(); }, "isDevAdSwitch"},
        {"isNetworkAvailable", [](KivSDK* s) { return s->isNetworkAvailable(); }, "isNetworkAvailable"},
        {"isSubmitCheckEnviorment", [](KivSDK* s) { return s->isSubmitCheckEnviorment(); }, "canGoolge"},
    };
    return cases;
}

TEST_F(KivSDKTest, QuestionsGiveTheHostsAnswerAndFalseWithoutTheMethod) {
    for (const QuestionCase& c : questionCases()) {
        SCOPED_TRACE(c.operation);
        EXPECT_FALSE(c.ask(sdk));
        // Offering the same name and signature again replaces the former answer, so the change
        // from true to false also shows that the SDK asks afresh each time.
        host->offer(c.method, "()Z", true);
        EXPECT_TRUE(c.ask(sdk));
        host->offer(c.method, "()Z", false);
        EXPECT_FALSE(c.ask(sdk));
    }
}

TEST_F(KivSDKTest, AnAnswerOfAnotherTypeGivesTheFixedAnswerAndALogLine) {
    // An int stands where a bool is due, a bool where an int is due, and an int where a text is
    // due. Each gives one log line, in the order of the questions below, so lines[1] is the banner
    // height's.
    host->offer("isNativeLoaded", "()Z", 1);
    host->offer("GetBannerHeight", "()I", true);
    host->offer("getCaptureImgPath", "()Ljava/lang/String;", 7);
    EXPECT_FALSE(sdk->haveNativeAd());
    EXPECT_EQ(sdk->getBannerHeight(), 100);
    EXPECT_EQ(sdk->getCaptureImgPath(), "");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "KivSDK: host method \"GetBannerHeight\" gave an answer of another type");
}

TEST_F(KivSDKTest, WithoutAnyHostEveryAnswerIsTheFixedOne) {
    sdk->setHostBridge(nullptr);
    for (const VoidCase& c : voidCases())
        c.call(sdk);
    for (const QuestionCase& c : questionCases())
        EXPECT_FALSE(c.ask(sdk)) << c.operation;
    EXPECT_EQ(sdk->getBannerHeight(), 100);
    EXPECT_EQ(sdk->getCaptureImgPath(), "");
}

TEST_F(KivSDKTest, BannerHeightIsTheHostsIntOr100) {
    EXPECT_EQ(sdk->getBannerHeight(), 100);
    host->offer("GetBannerHeight", "()I", 50);
    EXPECT_EQ(sdk->getBannerHeight(), 50);
}

TEST_F(KivSDKTest, NetworkQuestionLogsWhetherTheHostHasTheMethod) {
    sdk->isNetworkAvailable();
    host->offer("isNetworkAvailable", "()Z", true);
    sdk->isNetworkAvailable();
    EXPECT_EQ(lines, (std::vector<std::string>{"isNetworkAvailable isHaved = false",
                                               "isNetworkAvailable isHaved = true"}));
}

struct PathCase {
    const char* what;
    HostText answer;
    std::string expected;
};

TEST_F(KivSDKTest, CapturePathIsTheHostsPlainAbsoluteFolderOrEmpty) {
    // The last row gives its length because the literal holds a nul: 9 characters, the nul and 5
    // more make 15. Without the length the string would end at /home/ann and the nul would not be
    // tested.
    const std::vector<PathCase> cases = {
        {"null", std::nullopt, ""},
        {"empty", std::string(), ""},
        {"folder", std::string("/home/ann/Pictures/Quillop/"), "/home/ann/Pictures/Quillop/"},
        {"utf-8 folder", std::string("/home/\xc3\xa9lise/Bilder/Quillop/"),
         "/home/\xc3\xa9lise/Bilder/Quillop/"},
        {"relative", std::string("Pictures/Quillop/"), ""},
        {"parent step", std::string("/home/ann/../../etc/"), ""},
        {"control character", std::string("/home/ann/Pictures\n/"), ""},
        {"inner nul", std::string("/home/ann\0/etc/", 15), ""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        host->offer("getCaptureImgPath", "()Ljava/lang/String;", c.answer);
        EXPECT_EQ(sdk->getCaptureImgPath(), c.expected);
    }
    // The last offer, with the inner nul, is still in place, so this asks for it a second time.
    EXPECT_EQ(sdk->getCaptureImgPath(), "");
    // Four rows are refused with a log line (relative, parent step, control character, inner nul)
    // and the repeated question adds the fifth. Null and empty give an empty path without a line.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "KivSDK: host method \"getCaptureImgPath\" gave no plain absolute folder path"),
              5);
}

TEST_F(KivSDKTest, CapturePathIsEmptyWhenTheHostLacksTheMethod) {
    EXPECT_EQ(sdk->getCaptureImgPath(), "");
    EXPECT_TRUE(lines.empty());
}

TEST_F(KivSDKTest, DeviceQuestionsAreFixedWithoutAHostCall) {
    EXPECT_FALSE(sdk->isIOS());
    EXPECT_FALSE(sdk->isPhoneX());
    EXPECT_FALSE(sdk->isPhone());
    // The time changes from run to run, so only its form is checked: 14 characters, all digits.
    std::string now = sdk->getCurrTime();
    EXPECT_EQ(now.size(), 14u);
    EXPECT_EQ(now.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_TRUE(host->lookups.empty());
}

TEST_F(KivSDKTest, InstanceIsOneAndTheSame) {
    EXPECT_EQ(KivSDK::getInstance(), sdk);
}

TEST_F(KivSDKTest, FinishgiftEndsWithItsLogLineAndAsksNothingOfTheHost) {
    finishgift(5);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "*******finishgift******");
    EXPECT_TRUE(host->lookups.empty());
}

TEST_F(KivSDKTest, FinishgiftPostsTheRewardWithItsAmount) {
    engine::RefPtr<engine::Value> observer(engine::Value::create(0));
    // Tells the failures apart: -1 stays when no post arrives, and -2 means a post without an
    // object.
    int received = -1;
    engine::NotificationCenter::getInstance()->addObserver(
        observer.get(),
        [&](engine::Ref* object) {
            received = object ? static_cast<engine::Value*>(object)->getValue() : -2;
        },
        "ENotify_OfferWall_Reward");
    finishgift(5);
    // The callback writes to a local variable, so it must be removed before the test returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(observer.get());
    EXPECT_EQ(received, 5);
}

} // namespace
