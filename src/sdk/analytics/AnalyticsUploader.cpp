/*
 * Moves lines from each outbox to the server through a small state machine per service. Update
 * asks an idle lane's outbox for a batch, collects it on a later call and hands it to Send, whose
 * callback returns the lane to Idle. Lanes advance independently, so a failing service does not
 * hold back the others.
 */
#include "sdk/analytics/AnalyticsUploader.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace sdk {

AnalyticsUploader::AnalyticsUploader(engine::HttpClient& http, AnalyticsUploadSettings settings)
    : _http(http), _settings(std::move(settings)) {
    // Send adds its own slash, so "host/a//" is cut to "host/a".
    while (!_settings.url.empty() && _settings.url.back() == '/')
        _settings.url.pop_back();
}

void AnalyticsUploader::Add(std::string service, AnalyticsOutbox& outbox) {
    // Allocated separately so its address stays the same when _lanes grows; the callback in Send
    // keeps a reference to it.
    auto lane = std::make_unique<Lane>();
    lane->service = std::move(service);
    lane->outbox = &outbox;
    lane->delay = _settings.firstRetrySeconds;
    _lanes.push_back(std::move(lane));
}

void AnalyticsUploader::Update(double now) {
    _now = now;
    for (auto& owned : _lanes) {
        Lane& lane = *owned;
        if (lane.state == Lane::State::Idle && now >= lane.retryAt && lane.outbox->pendingLines() > 0) {
            lane.outbox->RequestBatch(_settings.batchLines);
            lane.state = Lane::State::Reading;
        } else if (lane.state == Lane::State::Reading) {
            if (std::optional<AnalyticsOutbox::Batch> batch = lane.outbox->TakeBatch()) {
                // The read failed or the lines were dropped meanwhile; the pause avoids asking
                // again on the next frame.
                if (batch->lines == 0) {
                    lane.state = Lane::State::Idle;
                    lane.retryAt = now + _settings.idleCheckSeconds;
                } else {
                    Send(lane, std::move(*batch), now);
                }
            }
        }
    }
}

void AnalyticsUploader::Send(Lane& lane, AnalyticsOutbox::Batch batch, double /*now*/) {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = _settings.url + "/" + lane.service;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = std::move(batch.json);
    request.timeoutSeconds = _settings.requestTimeoutSeconds;
    lane.state = Lane::State::Sending;
    lane.sendingSeq = batch.lastSeq;
    lane.sendingLines = batch.lines;
    lane.request = _http.Send(std::move(request), [this, &lane](const engine::HttpResponse& response) {
        lane.state = Lane::State::Idle;
        if (response.ok()) {
            lane.outbox->Acknowledge(lane.sendingSeq);
            _uploaded += lane.sendingLines;
            lane.delay = _settings.firstRetrySeconds;
            lane.retryAt = 0;
            return;
        }
        ++_failed;
        const std::string why =
            response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
        engine::Log::Warning("Analytics upload of " + lane.service + " failed (" + why + "); again in " +
                             std::to_string(static_cast<int>(lane.delay + 0.5)) + " s");
        // The pause runs from the latest Update, not from the time of sending. With the default
        // settings the pauses are 1, 2, 4, 8, 16, 32 and then 60 seconds, as 64 is capped.
        lane.retryAt = _now + lane.delay;
        lane.delay = std::min(lane.delay * 2, _settings.maxRetrySeconds);
    });
}

}  // namespace sdk
