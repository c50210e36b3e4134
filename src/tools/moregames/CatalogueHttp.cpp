/*
 * Adapts the engine's callback-driven HTTP client to the polled requests that GamesLoader waits
 * on. The completion stores the response in an Outcome shared with the request object, whose
 * methods read it from there.
 */
#include "tools/moregames/CatalogueHttp.h"

#include "engine/system/Http.h"

namespace NEB::Tools::MoreGames {
namespace {

// The outcome, filled by the client's completion on the main thread.
struct Outcome {
    bool done = false;
    engine::HttpResponse response;
};

class EngineHttpGetRequest final : public IHttpGetRequest {
  public:
    EngineHttpGetRequest(engine::HttpClient& client, const std::string& url, double timeoutSeconds)
        : _outcome(std::make_shared<Outcome>()) {
        engine::HttpRequest request;
        request.url = url;
        request.timeoutSeconds = timeoutSeconds;
        request.maxResponseBytes = 8u << 20;  // a catalogue or a picture; anything larger is not one
        // Held weakly, so a completion that comes after the request was dropped finds no outcome
        // and does nothing.
        std::weak_ptr<Outcome> outcome = _outcome;
        _handle = client.Send(std::move(request), [outcome](const engine::HttpResponse& response) {
            if (auto o = outcome.lock()) {
                o->done = true;
                o->response = response;
            }
        });
    }
    // True for a success alone. A polling loop must also test failed(), or an HTTP error would
    // keep it waiting for good.
    bool isDone() const override { return _outcome->done && _outcome->response.ok(); }
    bool failed() const override { return _outcome->done && !_outcome->response.ok(); }
    // Has a meaning once failed() is true; the network error goes first, as no useful status need
    // exist then.
    std::string error() const override {
        const engine::HttpResponse& r = _outcome->response;
        if (!r.error.empty())
            return "network error: " + r.error;
        return "HTTP " + std::to_string(r.status);
    }
    // Refers into the outcome, so copy it before the request is released.
    const std::string& body() const override { return _outcome->response.body; }

  private:
    std::shared_ptr<Outcome> _outcome;
    engine::HttpHandle _handle;  // dropping the request cancels the transfer
};

}  // namespace

std::unique_ptr<IHttpGetRequest> EngineHttpGetClient::Get(const std::string& url, double timeoutSeconds) {
    return std::make_unique<EngineHttpGetRequest>(_client, url, timeoutSeconds);
}

}  // namespace NEB::Tools::MoreGames
