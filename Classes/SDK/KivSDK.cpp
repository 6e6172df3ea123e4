/*
 * Turns the game's calls into lookups of static host methods, each followed by a call when a
 * method is found. Operations without an answer go through callVoid(); those that expect one have
 * its type checked by answerAs(). Only the name and signature strings tie the two sides together,
 * so a changed string shows up as a fallback answer, not as a build error. In the other direction,
 * finishgift() carries a reward from the host into the notification centre.
 */
#include "SDK/KivSDK.h"

#include "Base/Log.h"
#include "Base/Value.h"
#include "Common/KivUtils.h"
#include "Events/NotificationCenter.h"

#include <filesystem>

namespace {

// JNI notation: argument types stand inside the parentheses, the answer type after them.
constexpr const char* VOID_SIGNATURE = "()V";
constexpr const char* BOOL_SIGNATURE = "()Z";
constexpr const char* INT_SIGNATURE = "()I";
constexpr const char* TEXT_ARGUMENT_SIGNATURE = "(Ljava/lang/String;)V";
constexpr const char* TEXT_ANSWER_SIGNATURE = "()Ljava/lang/String;";
constexpr const char* OFFER_WALL_REWARD = "ENotify_OfferWall_Reward";
constexpr int DEFAULT_BANNER_HEIGHT = 100;

// A host method that answers with the wrong type is treated as missing.
template <typename T> T answerAs(const HostAnswer& answer, const char* name, T fallback) {
    // get_if gives null on a mismatch instead of throwing. Nothing is converted: an int 1 where a
    // bool is expected yields the fallback.
    if (const T* value = std::get_if<T>(&answer))
        return *value;
    engine::log("KivSDK: host method \"%s\" gave an answer of another type", name);
    return fallback;
}

bool hasControlCharacter(const std::string& text) {
    // The bytes are read as unsigned because, where char is signed, UTF-8 bytes from 0x80 up would
    // be negative and count as control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f)
            return true;
    return false;
}

bool hasParentStep(const std::filesystem::path& path) {
    // Whole path parts are compared, so "/data/a..b" passes while "/data/../b" does not.
    for (const auto& part : path)
        if (part == "..")
            return true;
    return false;
}

// The folder the host names is used to write a file: only a plain absolute path is taken.
bool isUsableFolderPath(const std::string& text) {
    std::filesystem::path path(text);
    return !hasControlCharacter(text) && path.is_absolute() && !hasParentStep(path);
}

void postOfferWallReward(int amount) {
    engine::NotificationCenter::getInstance()->postNotification(OFFER_WALL_REWARD,
                                                                engine::Value::create(amount));
}

} // namespace

void KivSDK::setHostBridge(std::shared_ptr<HostBridge> host) {
    // No method is kept between calls, so a new host takes effect with the next operation.
    _host = std::move(host);
}

HostMethod KivSDK::findMethod(const char* name, const char* signature) const {
    // A missing host and a missing method both end as an empty HostMethod, so callers need a
    // single test.
    return _host ? _host->findStaticMethod(name, signature) : HostMethod();
}

void KivSDK::callVoid(const char* name, const char* signature, const HostArguments& arguments) {
    // Calling an empty std::function throws std::bad_function_call, hence the test first.
    if (HostMethod method = findMethod(name, signature))
        method(arguments);
}

bool KivSDK::callBool(const char* name) {
    HostMethod method = findMethod(name, BOOL_SIGNATURE);
    // The && keeps an empty method from being called.
    return method && answerAs<bool>(method({}), name, false);
}

void KivSDK::hideBannerAD() {
    callVoid("hideBannerAD", VOID_SIGNATURE);
}
void KivSDK::showBannerAD() {
    callVoid("showBannerAD", VOID_SIGNATURE);
}

int KivSDK::getBannerHeight() {
    HostMethod method = findMethod("GetBannerHeight", INT_SIGNATURE);
    // The default covers a missing method and an answer of the wrong type; any int the host gives,
    // 0 included, is passed on as it is.
    return method ? answerAs<int>(method({}), "GetBannerHeight", DEFAULT_BANNER_HEIGHT)
                  : DEFAULT_BANNER_HEIGHT;
}

void KivSDK::showPopAD() {
    callVoid("showPopAD", VOID_SIGNATURE);
}
void KivSDK::exitAD() {
    // Host names often differ from the game's, here even in letter case; the string is what the
    // lookup uses.
    callVoid("ExitAD", VOID_SIGNATURE);
}
void KivSDK::showOnLoadAd() {
    callVoid("showOnLoadAds", VOID_SIGNATURE);
}
bool KivSDK::haveNativeAd() {
    return callBool("isNativeLoaded");
}
bool KivSDK::isNativeWithNgs() {
    return callBool("isNativeWithPop");
}
void KivSDK::showNativeAd() {
    callVoid("showNativeAd", VOID_SIGNATURE);
}
void KivSDK::showNativeAdForLoading() {
    callVoid("showNativeAdForLoading", VOID_SIGNATURE);
}

void KivSDK::showNativeAdWithRect(int x, int y, int width, int height, int extra) {
    callVoid("showNativeAdWithRect", "(IIIII)V", {x, y, width, height, extra});
}

void KivSDK::hideNativeAd() {
    callVoid("hideNativeAd", VOID_SIGNATURE);
}
bool KivSDK::canShowOptAD() {
    return callBool("canShowOptAD");
}

void KivSDK::showOptAD(int x, int y, int width, int height) {
    callVoid("showOptAD", "(IIII)V", {x, y, width, height});
}

void KivSDK::hideOptAD() {
    callVoid("hideOptAD", VOID_SIGNATURE);
}
bool KivSDK::haveDevAd() {
    return callBool("isDevAdSwitch");
}
void KivSDK::clickDevAd() {
    callVoid("devAdClick", VOID_SIGNATURE);
}
void KivSDK::share(const std::string&) {
    callVoid("share", VOID_SIGNATURE);
}
void KivSDK::comment() {
    callVoid("comment", VOID_SIGNATURE);
}
void KivSDK::shareToEmail(const std::string& text) {
    callVoid("sendEmail", TEXT_ARGUMENT_SIGNATURE, {text});
}

std::string KivSDK::getCaptureImgPath() {
    HostMethod method = findMethod("getCaptureImgPath", TEXT_ANSWER_SIGNATURE);
    if (!method)
        return {};
    // A null text and an answer of the wrong type both become empty text here.
    std::string path = answerAs<HostText>(method({}), "getCaptureImgPath", std::nullopt).value_or("");
    // Empty text is let through first, so a host without a folder is not logged as giving a bad
    // path. A relative answer such as "pictures/a" is logged and replaced by empty text.
    if (path.empty() || isUsableFolderPath(path))
        return path;
    engine::log("KivSDK: host method \"getCaptureImgPath\" gave no plain absolute folder path");
    return {};
}

void KivSDK::flushCapturePicture(const std::string& path) {
    // The spelling is part of the lookup key: changed on this side alone, it would ask the host
    // for a different method.
    callVoid("flushCameraEnviroment", TEXT_ARGUMENT_SIGNATURE, {path});
}

void KivSDK::showParentsMail() {
    callVoid("showParentsMail", VOID_SIGNATURE);
}

bool KivSDK::isNetworkAvailable() {
    // Looked up here and not through callBool() because the log line reports whether the method
    // was found, which is not the network state.
    HostMethod method = findMethod("isNetworkAvailable", BOOL_SIGNATURE);
    engine::log("isNetworkAvailable isHaved = %s", method ? "true" : "false");
    return method && answerAs<bool>(method({}), "isNetworkAvailable", false);
}

void KivSDK::showUmEvent(const std::string& name) {
    callVoid("censusEventTimes", TEXT_ARGUMENT_SIGNATURE, {name});
}
bool KivSDK::isSubmitCheckEnviorment() {
    return callBool("canGoolge");
}

std::string KivSDK::getCurrTime() const {
    return kiv::KivUtils::getcurrTime();
}

// Needs no KivSDK instance, as the reward goes straight to the notification centre with the amount
// as given.
void finishgift(int amount) {
    postOfferWallReward(amount);
    engine::log("*******finishgift******");
}
