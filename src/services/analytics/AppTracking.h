#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace NEB::Services {

// The device's tracking-authorisation status, reported as an analytics event. This platform has no
// such facility: the check warns and answers RESTRICTED, so the status never changes after the first
// query.
class AppTracking : public engine::Component {
  public:
    enum class Status : std::int32_t { NOT_DETERMINED = 0, RESTRICTED = 1, DENIED = 2, AUTHORIZED = 3 };

    static Status CurrentStatus();
    static bool IsAutorized() { return CurrentStatus() == Status::AUTHORIZED; }
    static Status CheckStatus();
    static void RequestAppTrack();
    static void RequestAppTrackingBestBracties();
    static void SendAnalyticEvent();
    static const char* StatusName(Status status);

    static engine::Event<Status> OnStatusChanged;

    void OnFocus(bool focused) override;

  private:
    static std::optional<Status> _currentStatus;
};

}  // namespace NEB::Services
