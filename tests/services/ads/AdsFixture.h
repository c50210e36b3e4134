#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "sdk/MainThreadContext.h"
#include "sdk/ads/IronSourceAgent.h"
#include "services/ads/AdsManager.h"

// A mediation SDK whose answers a test sets, recording every call; its events are raised from a
// thread of its own, as the real SDK does.
class FakeIronSource : public sdk::ironsource::IronSourceAgent {
  public:
    bool interstitialReady = false;
    bool rewardedAvailable = false;
    std::vector<std::string> calls;
    sdk::ironsource::IronSourceBannerSize bannerSize;
    sdk::ironsource::IronSourceBannerPosition bannerPosition{};

    void setAdaptersDebug(bool) override { calls.push_back("setAdaptersDebug"); }
    void validateIntegration() override { calls.push_back("validateIntegration"); }
    void init(const std::string& appKey) override { calls.push_back("init " + appKey); }
    void loadBanner(const sdk::ironsource::IronSourceBannerSize& size,
                    sdk::ironsource::IronSourceBannerPosition position) override {
        bannerSize = size;
        bannerPosition = position;
        calls.push_back("loadBanner");
    }
    void displayBanner() override { calls.push_back("displayBanner"); }
    void hideBanner() override { calls.push_back("hideBanner"); }
    bool isInterstitialReady() override { return interstitialReady; }
    void loadInterstitial() override { calls.push_back("loadInterstitial"); }
    void showInterstitial() override { calls.push_back("showInterstitial"); }
    bool isRewardedVideoAvailable() override { return rewardedAvailable; }
    void showRewardedVideo() override { calls.push_back("showRewardedVideo"); }

    // Raises events on another thread and waits for it.
    void OnWorker(const std::function<void(sdk::ironsource::IronSourceEvents&)>& raise) {
        std::thread worker([&] { raise(events()); });
        worker.join();
    }
};

// An ads manager in a bare scene with a real clock that advances with the fixed 1/60 s frames, a
// main-thread context pumped every frame and the fake SDK; the manager's log is on.
class AdsFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    AdsFixture() {
        Services::Ads::AdsManager::IsDebug = true;
        scene.time().SetRealClock([this] { return clock; });
        pump = &scene.CreateObject("Pump").AddComponent<sdk::MainThreadPump>();
        manager = &scene.CreateObject("AdsManager").AddComponent<Services::Ads::AdsManager>();
        manager->mainThread = &pump->context;
        manager->ironSource = &agent;
        manager->reachability = [this] { return online; };
        manager->settings = &settings;
        settings.AutoStart = false;
    }
    ~AdsFixture() override { Services::Ads::AdsManager::IsDebug = false; }

    // A settings entry for a network with an application key.
    static Services::Ads::ProviderData Entry(Services::Ads::Provider provider, float weight) {
        Services::Ads::ProviderData d;
        d.provider = provider;
        d.defaultProbability = weight;
        d.Android.AppID = "key-" + std::string(Services::Ads::ToString(provider));
        return d;
    }
    void Use(std::vector<Services::Ads::ProviderData> entries) { settings.providers = std::move(entries); }

    void Start() {
        scene.Start();
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock += kFrame;
            scene.Frame(kFrame);
        }
    }
    void Wait(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    // Starts the scene and initialises the networks (no preloading unless asked).
    void StartInitialised(bool preloadInterstitial = false, bool preloadRewarded = false) {
        Start();
        manager->Init(preloadInterstitial, preloadRewarded);
        Wait(1);
        ASSERT_TRUE(manager->isInitialized());
    }

    // What the callbacks of one ShowAd heard.
    struct Answer {
        std::vector<bool> shown;
        std::vector<std::string> failed;
    };
    void Show(Services::Ads::AdType type, Answer& answer) {
        manager->ShowAd(
            type, [&answer](bool ok) { answer.shown.push_back(ok); },
            [&answer](std::string reason) { answer.failed.push_back(reason); });
    }

    engine::LogCapture log;
    double clock = 0;
    bool online = true;
    Services::Ads::AdsSettings settings;
    FakeIronSource agent;
    engine::Scene scene;  // goes first: its adapters refer to the settings and the SDK
    sdk::MainThreadPump* pump = nullptr;
    Services::Ads::AdsManager* manager = nullptr;
};
