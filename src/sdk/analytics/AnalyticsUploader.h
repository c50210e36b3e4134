#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/Http.h"
#include "sdk/analytics/AnalyticsOutbox.h"

namespace sdk {

struct AnalyticsUploadSettings {
    std::string url;  // each service's lines go to url + "/" + service
    std::size_t batchLines = 100;
    double firstRetrySeconds = 1;
    double maxRetrySeconds = 60;
    double requestTimeoutSeconds = 10;
    double idleCheckSeconds = 0.5;  // how often an empty outbox is looked at again
};

// Sends the outboxes' lines to the analytics server: per service, one batch at a time as a JSON array
// (POST url/<service>, oldest lines first); a batch leaves its outbox only after a 2xx answer. A failed
// batch (no answer, or any other status) is sent again after a pause that doubles from
// firstRetrySeconds up to maxRetrySeconds and goes back to the first pause after a success.
class AnalyticsUploader {
  public:
    AnalyticsUploader(engine::HttpClient& http, AnalyticsUploadSettings settings);

    void Add(std::string service, AnalyticsOutbox& outbox);
    // Main thread, once per frame; now is real seconds (any steady clock).
    void Update(double now);

    // Lines the server has acknowledged since start, over every service.
    std::uint64_t uploadedLines() const { return _uploaded; }
    std::uint64_t failedBatches() const { return _failed; }

  private:
    struct Lane {
        std::string service;
        AnalyticsOutbox* outbox = nullptr;
        enum class State { Idle, Reading, Sending } state = State::Idle;
        double retryAt = 0;
        double delay = 0;
        std::uint64_t sendingSeq = 0;
        std::size_t sendingLines = 0;
        engine::HttpHandle request;
    };
    void Send(Lane& lane, AnalyticsOutbox::Batch batch, double now);

    engine::HttpClient& _http;
    AnalyticsUploadSettings _settings;
    std::vector<std::unique_ptr<Lane>> _lanes;
    double _now = 0;
    std::uint64_t _uploaded = 0;
    std::uint64_t _failed = 0;
};

}  // namespace sdk
