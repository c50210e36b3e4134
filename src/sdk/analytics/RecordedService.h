#pragma once

#include <cstdint>

#include "sdk/analytics/AnalyticsOutbox.h"

namespace sdk {

// What every desktop analytics stand-in shares: each delivery becomes one line of its outbox (in the
// service's own form, built on the outbox's writer thread) and is counted. Without an outbox the
// deliveries are only counted.
class RecordedService {
  public:
    explicit RecordedService(AnalyticsOutbox* outbox) : _outbox(outbox) {}

    // Events (and purchases) that reached the service.
    std::uint64_t delivered() const { return _delivered; }

  protected:
    void Record(AnalyticsOutbox::LineBody body, bool isEvent = true) {
        if (isEvent)
            ++_delivered;
        if (_outbox)
            _outbox->Append(std::move(body));
    }

  private:
    AnalyticsOutbox* _outbox;
    std::uint64_t _delivered = 0;
};

}  // namespace sdk
