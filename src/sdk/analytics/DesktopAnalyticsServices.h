#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "sdk/analytics/AnalyticsServices.h"
#include "sdk/analytics/AnalyticsUploader.h"
#include "sdk/firebase/FirebaseAnalytics.h"

namespace engine {
class MainThreadQueue;
class HttpClient;
}  // namespace engine

namespace sdk {

class AnalyticsOutbox;
class DesktopEngineAnalytics;
class DesktopFirebaseAnalytics;
class DesktopFacebookAppEvents;
class DesktopAppsFlyer;

struct DesktopAnalyticsSettings {
    std::filesystem::path folder;                                   // analytics/ in the data folder
    std::size_t outboxBytes = 4u << 20;                             // per service
    DependencyStatus firebaseStatus = DependencyStatus::Available;  // --firebase-status
    int firebaseCheckMilliseconds = 100;
    AnalyticsUploadSettings upload;  // upload.url empty: nothing is uploaded (--analytics-url)
};

// The four desktop analytics stand-ins with their outboxes (analytics/<service>.jsonl) and, with an
// upload URL, the uploader. Once per frame it logs what the outboxes' writers found and moves the
// uploads on; on pause and quit it waits until every line is in its file.
class DesktopAnalyticsServices : public engine::Component {
  public:
    DesktopAnalyticsServices(DesktopAnalyticsSettings settings, engine::MainThreadQueue* mainThread,
                             engine::HttpClient* http);
    ~DesktopAnalyticsServices() override;

    const AnalyticsServices& services() const { return _services; }
    DesktopEngineAnalytics& engineService() { return *_engine; }
    DesktopFirebaseAnalytics& firebase() { return *_firebase; }
    DesktopFacebookAppEvents& facebook() { return *_facebook; }
    DesktopAppsFlyer& appsFlyer() { return *_appsFlyer; }
    AnalyticsUploader* uploader() { return _uploader.get(); }
    // The service names, the outboxes' file names without ".jsonl".
    static constexpr const char* kEngine = "engine";
    static constexpr const char* kFirebase = "firebase";
    static constexpr const char* kFacebook = "facebook";
    static constexpr const char* kAppsFlyer = "appsflyer";

    void Flush();

    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

  private:
    std::unique_ptr<AnalyticsOutbox> _outboxes[4];
    std::unique_ptr<DesktopEngineAnalytics> _engine;
    std::unique_ptr<DesktopFirebaseAnalytics> _firebase;
    std::unique_ptr<DesktopFacebookAppEvents> _facebook;
    std::unique_ptr<DesktopAppsFlyer> _appsFlyer;
    std::unique_ptr<AnalyticsUploader> _uploader;
    AnalyticsServices _services;
};

}  // namespace sdk
