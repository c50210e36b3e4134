/*
 * Records analytics calls as text that a test can compare whole. Each nested fake holds a pointer
 * back to its owner and formats the event it is given, then Add stores the line or throws. Set-up
 * calls and user properties bypass the list and land in fields of the fake. services() hands out
 * plain pointers to members, so this object must outlive whatever uses them.
 */
#pragma once

#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "sdk/analytics/AnalyticsServices.h"
#include "sdk/analytics/EngineAnalytics.h"
#include "sdk/appsflyer/AppsFlyer.h"
#include "sdk/facebook/FacebookAppEvents.h"
#include "sdk/firebase/FirebaseAnalytics.h"

// Test doubles of the four outside analytics services. Every call lands in one shared list as
// "<service> <call> <name> <params as JSON>", so tests see what reached which service in which order.
// Each can be told to throw; the Firebase check completes only when the test says so, from a thread of
// its own as the real one does.
struct FakeAnalytics {
    // The fakes dereference `log` without a check, so all four pointers are set before a test can
    // reach them.
    FakeAnalytics() {
        engine.log = this;
        firebase.log = this;
        facebook.log = this;
        appsFlyer.log = this;
    }
    // A copied fake would keep pointing at the first object and log there, hence no copies.
    FakeAnalytics(const FakeAnalytics&) = delete;
    FakeAnalytics& operator=(const FakeAnalytics&) = delete;

    std::vector<std::string> calls;
    // Compared as a whole with the tag each fake passes, so one service at a time can fail.
    std::string throwIn;  // "engine", "firebase", "facebook" or "appsflyer": that service throws

    // Throws before storing, so a failed call leaves no line in `calls`.
    void Add(const std::string& service, std::string call) {
        if (throwIn == service)
            throw std::runtime_error("boom");
        calls.push_back(service + " " + std::move(call));
    }
    // Keeps the order of the calls and cuts the tag: for "engine", "engine CustomEvent x" becomes
    // "CustomEvent x".
    std::vector<std::string> Of(const std::string& service) const {
        std::vector<std::string> out;
        for (const std::string& c : calls) {
            // rfind from position 0 can match only at the start. The added space makes the whole
            // tag count, not just its first letters.
            if (c.rfind(service + " ", 0) == 0)
                out.push_back(c.substr(service.size() + 1));
        }
        return out;
    }

    struct Engine : sdk::IEngineAnalytics {
        FakeAnalytics* log = nullptr;
        void CustomEvent(const std::string& name) override { log->Add("engine", "CustomEvent " + name); }
        void CustomEvent(const std::string& name, const sdk::EventParams& params) override {
            log->Add("engine", "CustomEvent " + name + " " + sdk::ToJson(params).dump());
        }
        void Transaction(const std::string& productId, double amount, const std::string& currency,
                         const std::string& receipt, const std::string& signature) override {
            // Dumped through JSON, 4.99 stays "4.99", where std::to_string would give "4.990000".
            // The brackets keep an empty signature visible as "[]".
            log->Add("engine", "Transaction " + productId + " " + nlohmann::json(amount).dump() + " " +
                                   currency + " " + receipt + " [" + signature + "]");
        }
    } engine;

    struct Firebase : sdk::IFirebaseAnalytics {
        FakeAnalytics* log = nullptr;
        // Empty until the check is requested; a second request replaces the first callback.
        std::function<void(sdk::DependencyStatus)> pending;
        std::vector<std::pair<std::string, std::string>> userProperties;
        void CheckAndFixDependenciesAsync(std::function<void(sdk::DependencyStatus)> done) override {
            pending = std::move(done);
        }
        // Completes the check from a worker thread, and waits for that thread.
        void CompleteFromWorker(sdk::DependencyStatus status) {
            // Capturing by reference is sound only because join() ends the thread before `status`
            // goes out of scope. A check must have been requested first: an empty function would
            // throw inside the thread and end the process.
            std::thread worker([&] { pending(status); });
            worker.join();
        }
        void LogEvent(const std::string& name) override { log->Add("firebase", "LogEvent " + name); }
        void LogEvent(const std::string& name, const sdk::EventParams& params) override {
            log->Add("firebase", "LogEvent " + name + " " + sdk::ToJson(params).dump());
        }
        // Does not go through Add, so `throwIn` has no effect here.
        void SetUserProperty(const std::string& name, const std::string& value) override {
            userProperties.emplace_back(name, value);
        }
    } firebase;

    struct Facebook : sdk::IFacebookAppEvents {
        FakeAnalytics* log = nullptr;
        // Init() only counts and leaves this flag alone; a test of the uninitialised state clears
        // it itself.
        bool initialized = true;
        int initCalls = 0;
        void Init() override { ++initCalls; }
        bool IsInitialized() const override { return initialized; }
        // The optional value is dropped and cannot be checked through `calls`.
        void LogAppEvent(const std::string& name, std::optional<float>,
                         const sdk::EventParams& params) override {
            log->Add("facebook", "LogAppEvent " + name + " " + sdk::ToJson(params).dump());
        }
        void LogPurchase(float amount, const std::string& currency, const sdk::EventParams& params) override {
            log->Add("facebook", "LogPurchase " + sdk::FloatJson(amount).dump() + " " + currency + " " +
                                     sdk::ToJson(params).dump());
        }
    } facebook;

    struct AppsFlyer : sdk::IAppsFlyer {
        FakeAnalytics* log = nullptr;
        // Starts as true so that a SetIsDebug(false) shows.
        bool debug = true;
        std::string devKey, appId;
        // Not owned, and null until InitSDK; a test can send conversion data through it.
        sdk::IAppsFlyerConversionData* receiver = nullptr;
        bool started = false;
        void SetIsDebug(bool d) override { debug = d; }
        void InitSDK(const std::string& key, const std::string& id,
                     sdk::IAppsFlyerConversionData* r) override {
            devKey = key;
            appId = id;
            receiver = r;
        }
        void StartSDK() override { started = true; }
        void SendEvent(const std::string& name, const sdk::AppsFlyerValues& values) override {
            // The ordered type keeps the sequence of `values`, where plain json would sort the
            // keys. Starting from object() makes an empty set print as {} and not null.
            nlohmann::ordered_json v = nlohmann::ordered_json::object();
            for (const auto& [key, value] : values)
                v[key] = value;
            log->Add("appsflyer", "SendEvent " + name + " " + v.dump());
        }
        void AFLog(const std::string&, const std::string&) override {}
    } appsFlyer;

    // Filled by position, so the order must follow the fields of sdk::AnalyticsServices.
    sdk::AnalyticsServices services() { return {&engine, &firebase, &facebook, &appsFlyer}; }
};
