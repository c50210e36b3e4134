/*
 * Records in-app events as outbox lines and imitates the attribution service's start: InitSDK
 * stores the receiver and StartSDK reports a fixed organic install to it. InitSDK has to come
 * first, or StartSDK only warns and returns; SendEvent depends on neither.
 */
#include "sdk/appsflyer/DesktopAppsFlyer.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace sdk {

DesktopAppsFlyer::DesktopAppsFlyer(AnalyticsOutbox* outbox, engine::MainThreadQueue* mainThread)
    : RecordedService(outbox), _mainThread(mainThread) {}

bool DesktopAppsFlyer::IsDevKeyShape(const std::string& key) {
    // The lambda takes unsigned char because isalnum is undefined for the negative values a plain
    // char can hold.
    return key.size() == 22 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

void DesktopAppsFlyer::InitSDK(const std::string& devKey, const std::string& appId,
                               IAppsFlyerConversionData* receiver) {
    // Both checks only warn; initialisation goes ahead with a malformed key or an empty app id.
    if (!IsDevKeyShape(devKey))
        engine::Log::Warning("AppsFlyer: the developer key is not 22 letters and digits");
    if (appId.empty())
        engine::Log::Warning("AppsFlyer: no app id");
    *_receiver = receiver;
    _initialized = true;
}

void DesktopAppsFlyer::StartSDK() {
    if (!_initialized) {
        engine::Log::Warning("AppsFlyer: start before init");
        return;
    }
    _started = true;
    const std::string conversion =
        R"({"af_status":"Organic","af_message":"organic install","is_first_launch":true})";
    // The receiver is looked up when the closure runs, not when it is posted, so an InitSDK call
    // in between changes who is told, and a null receiver is skipped.
    auto deliver = [weak = std::weak_ptr<IAppsFlyerConversionData*>(_receiver), conversion] {
        if (auto receiver = weak.lock(); receiver && *receiver)
            (*receiver)->onConversionDataSuccess(conversion);
    };
    if (_mainThread)
        _mainThread->Post(std::move(deliver));
    else
        deliver();
}

void DesktopAppsFlyer::SendEvent(const std::string& name, const AppsFlyerValues& values) {
    Record([name, values] {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        // If a key occurs twice, the later value wins.
        for (const auto& [key, value] : values)
            out[key] = value;
        return nlohmann::ordered_json{{"type", "in_app_event"}, {"name", name}, {"values", std::move(out)}};
    });
}

void DesktopAppsFlyer::AFLog(const std::string& method, const std::string& text) {
    if (_debug)
        engine::Log::Info("AppsFlyer: " + method + ": " + text);
}

}  // namespace sdk
