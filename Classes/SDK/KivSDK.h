#pragma once

#include "Base/Ref.h"
#include "Common/Singleton.h"
#include "SDK/HostBridge.h"

#include <memory>
#include <string>

// The game's only way to the host activity. Every operation looks its host method up afresh by name
// and signature; when the host lacks it (or answers with a value of another type) the operation
// gives its fixed answer: nothing, false, 100 for the banner height, empty text. Without an
// installed host every answer is the fixed one, so the game runs complete with no host services.
// Created on the first getInstance() and never destroyed. Engine thread only.
class KivSDK : public kiv::Singleton<KivSDK, engine::Ref> {
public:
    // The host whose static methods the bridge calls; null stands for a host without methods.
    void setHostBridge(std::shared_ptr<HostBridge> host);

    void hideBannerAD();
    void showBannerAD();
    int getBannerHeight();
    void showPopAD();
    void exitAD();
    void showOnLoadAd();
    bool haveNativeAd();
    bool isNativeWithNgs();
    void showNativeAd();
    void showNativeAdForLoading();
    // Device pixels; -1 stands for the whole extent on that axis.
    void showNativeAdWithRect(int x, int y, int width, int height, int extra);
    void hideNativeAd();
    bool canShowOptAD();
    void showOptAD(int x, int y, int width, int height);
    void hideOptAD();
    bool haveDevAd();
    void clickDevAd();
    // The text stays here: the host's "share" takes no argument.
    void share(const std::string& text);
    void comment();
    void shareToEmail(const std::string& text);
    // The host's folder for captured pictures. Empty text when the host has none, or when its answer
    // is not an absolute path free of control characters and ".." parts (the host is outside input).
    std::string getCaptureImgPath();
    void flushCapturePicture(const std::string& path);
    void showParentsMail();
    bool isNetworkAvailable();
    void showUmEvent(const std::string& name);
    bool isSubmitCheckEnviorment();

    // Fixed answers, no host call.
    bool isIOS() const { return false; }
    bool isPhoneX() const { return false; }
    bool isPhone() const { return false; }
    // Local time as year, month, day, hour, minute and second run together: "20240305091502".
    std::string getCurrTime() const;

private:
    friend class kiv::Singleton<KivSDK, engine::Ref>;
    KivSDK() = default;

    HostMethod findMethod(const char* name, const char* signature) const;
    void callVoid(const char* name, const char* signature, const HostArguments& arguments = {});
    bool callBool(const char* name);

    std::shared_ptr<HostBridge> _host;
};

// Native callback of the host: an offer-wall reward of `amount`. Posts "ENotify_OfferWall_Reward"
// with the amount as an engine integer object, then logs. The host calls it on the engine thread.
void finishgift(int amount);
