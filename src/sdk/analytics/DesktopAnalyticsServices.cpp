/*
 * Builds the desktop versions of four analytics services, gives each its own outbox file and keeps
 * them running with the scene. Each frame wakes the writers, logs their messages and then lets the
 * optional uploader advance; pausing and quitting wait until the queued lines are handled. The
 * services and the uploader are given the outboxes by pointer or reference, so the outboxes must
 * outlive them.
 */
#include "sdk/analytics/DesktopAnalyticsServices.h"

#include "engine/core/Scene.h"
#include "sdk/analytics/AnalyticsOutbox.h"
#include "sdk/analytics/DesktopEngineAnalytics.h"
#include "sdk/appsflyer/DesktopAppsFlyer.h"
#include "sdk/facebook/DesktopFacebookAppEvents.h"
#include "sdk/firebase/DesktopFirebaseAnalytics.h"

namespace sdk {

DesktopAnalyticsServices::DesktopAnalyticsServices(DesktopAnalyticsSettings settings,
                                                   engine::MainThreadQueue* mainThread,
                                                   engine::HttpClient* http) {
    // The order matters: indexes 0 to 3 pair each name with its outbox here and with the service
    // built on it below.
    const char* names[4] = {kEngine, kFirebase, kFacebook, kAppsFlyer};
    for (int i = 0; i < 4; ++i)
        _outboxes[i] = std::make_unique<AnalyticsOutbox>(settings.folder / (std::string(names[i]) + ".jsonl"),
                                                         settings.outboxBytes);
    _engine = std::make_unique<DesktopEngineAnalytics>(_outboxes[0].get());
    _firebase = std::make_unique<DesktopFirebaseAnalytics>(
        _outboxes[1].get(), settings.firebaseStatus,
        std::chrono::milliseconds(settings.firebaseCheckMilliseconds));
    _facebook = std::make_unique<DesktopFacebookAppEvents>(_outboxes[2].get(), mainThread);
    _appsFlyer = std::make_unique<DesktopAppsFlyer>(_outboxes[3].get(), mainThread);
    _services = {_engine.get(), _firebase.get(), _facebook.get(), _appsFlyer.get()};
    // Without a client or an address nothing is uploaded, and the lines stay in the files within
    // the outboxBytes bound.
    if (http && !settings.upload.url.empty()) {
        _uploader = std::make_unique<AnalyticsUploader>(*http, settings.upload);
        for (int i = 0; i < 4; ++i)
            _uploader->Add(names[i], *_outboxes[i]);
    }
}

// The stand-ins go first (the Firebase check threads end), then the outboxes write their last lines.
DesktopAnalyticsServices::~DesktopAnalyticsServices() {
    _uploader.reset();
    _engine.reset();
    _firebase.reset();
    _facebook.reset();
    _appsFlyer.reset();
}

void DesktopAnalyticsServices::Flush() {
    for (auto& outbox : _outboxes)
        outbox->Flush();
    for (auto& outbox : _outboxes)
        outbox->ReportMessages();
}

void DesktopAnalyticsServices::OnUpdate() {
    for (auto& outbox : _outboxes) {
        outbox->Wake();
        outbox->ReportMessages();
    }
    if (_uploader)
        _uploader->Update(scene().time().realtimeSinceStartup());
}

void DesktopAnalyticsServices::OnPause(bool paused) {
    // Blocks until the writers catch up; lines still queued would be lost if the process were
    // killed while paused.
    if (paused)
        Flush();
}

void DesktopAnalyticsServices::OnQuit() {
    Flush();
}

}  // namespace sdk
