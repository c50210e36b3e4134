/*
 * Keeps one tracking status for the whole program and reports it as an enabled or disabled event.
 * CurrentStatus fills the cached value on first use, while CheckStatus asks afresh and leaves the
 * cache alone. OnFocus compares the two and announces a difference.
 */
#include "services/analytics/AppTracking.h"

#include "engine/core/Log.h"
#include "services/analytics/Analytics.h"

namespace NEB::Services {

std::optional<AppTracking::Status> AppTracking::_currentStatus;
engine::Event<AppTracking::Status> AppTracking::OnStatusChanged;

const char* AppTracking::StatusName(Status status) {
    switch (status) {
        case Status::NOT_DETERMINED:
            return "NOT_DETERMINED";
        case Status::RESTRICTED:
            return "RESTRICTED";
        case Status::DENIED:
            return "DENIED";
        case Status::AUTHORIZED:
            return "AUTHORIZED";
    }
    return "NOT_DETERMINED";
}

AppTracking::Status AppTracking::CurrentStatus() {
    // Empty until the first query; later calls return the cached value without a new check or its
    // warning.
    if (!_currentStatus)
        _currentStatus = CheckStatus();
    return *_currentStatus;
}

AppTracking::Status AppTracking::CheckStatus() {
    engine::Log::Warning("[AppTracking] Check Status: Platform not supported!");
    return Status::RESTRICTED;
}

void AppTracking::RequestAppTrack() {
    engine::Log::Info("[AppTracking] Request Authorization Tracking ...");
    engine::Log::Warning("[AppTracking] Request Authorization: Platform not supported!");
}

void AppTracking::RequestAppTrackingBestBracties() {
    const Status status = CurrentStatus();
    engine::Log::Info(std::string("[AppTracking] Status = ") + StatusName(status));
    // Only an undecided status leads to a request. RESTRICTED, which CheckStatus answers, takes
    // the other branch and sends "app_tracking_disabled".
    if (status == Status::NOT_DETERMINED)
        RequestAppTrack();
    else
        SendAnalyticEvent();
}

void AppTracking::SendAnalyticEvent() {
    Analytics::SendEvent(CurrentStatus() == Status::AUTHORIZED ? "app_tracking_enabled"
                                                               : "app_tracking_disabled");
}

void AppTracking::OnFocus(bool focused) {
    if (!focused)
        return;
    const Status status = CheckStatus();
    // If nothing has asked for the status yet, this call fills the cache with a fresh check, so
    // the first focus finds no change and sends nothing.
    const Status previous = CurrentStatus();
    if (status == previous)
        return;
    engine::Log::Info(std::string("[AppTracking] Status Changed: ") + StatusName(previous) + " -> " +
                      StatusName(status));
    // Stored before the event goes out, because SendAnalyticEvent reads the cache through
    // CurrentStatus and would otherwise report the previous status.
    _currentStatus = status;
    SendAnalyticEvent();
    OnStatusChanged.Invoke(*_currentStatus);
}

}  // namespace NEB::Services
