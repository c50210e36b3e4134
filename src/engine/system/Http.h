#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"

// Asynchronous HTTP for the game, on the main thread.
//
// How to use it:
//
//     auto* http = scene().GetSystem<engine::HttpClient>();
//     engine::HttpRequest request;
//     request.method = engine::HttpMethod::Post;
//     request.url = "https://example.com/api";
//     request.headers = {{"Content-Type", "application/json"}};
//     request.body = json.dump();
//     _request = http->Send(std::move(request), [this](const engine::HttpResponse& response) {
//         if (response.ok()) ... else Log::Warning(response.error ...);
//     });
//
// Keep the returned HttpHandle as a member: dropping it (or the component that holds it) cancels the
// request, and its completion is then never called. The completion runs exactly once otherwise, on the
// main thread, inside a later frame (the client is polled once per frame by the runtime; it never
// blocks the frame and has no thread of its own). It also runs for requests refused at once (bad URL,
// plain http to another host), so callers have one path for every failure.
//
// Rules the client enforces: only http: and https: URLs; TLS certificates and host names are always
// verified; plain http is refused unless the host is a loopback address (127.0.0.0/8, ::1, localhost);
// redirects are followed (at most 5) to https only; while the runtime is offline (--offline) every request
// to a host other than loopback fails with "offline". Responses larger than maxResponseBytes fail.
namespace engine {

enum class HttpMethod { Get, Post, Put, Patch };
const char* HttpMethodName(HttpMethod method);

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Sent as given, in order ("Name", "value"). Give a Content-Type with a body (else it goes as a form).
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent with Post, Put and Patch
    // The whole exchange (connect, send, receive) must end within this time, else it fails.
    double timeoutSeconds = 30.0;
    std::size_t maxResponseBytes = 64u << 20;
};

struct HttpResponse {
    // The HTTP status of the final response; 0 when no response arrived (refused, offline, could not
    // connect, timed out, the connection broke).
    int status = 0;
    std::string body;
    // Header names in lower case, in the order received (the final response's only).
    std::vector<std::pair<std::string, std::string>> headers;
    // Empty when a complete response arrived, whatever its status; otherwise what went wrong.
    std::string error;

    // A complete response with a 2xx status.
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    // The first header of that name (case-insensitive), or empty.
    std::string_view Header(std::string_view name) const;
};

namespace detail {
struct HttpCore {
    virtual ~HttpCore() = default;
    virtual void Cancel(std::uint64_t id) = 0;
    virtual bool IsPending(std::uint64_t id) const = 0;
};
}  // namespace detail

// Owns one request: destroying it, assigning over it or calling Cancel() stops the transfer and
// drops the completion. Safe when the client is already gone.
class HttpHandle {
  public:
    HttpHandle() = default;
    HttpHandle(std::weak_ptr<detail::HttpCore> core, std::uint64_t id) : _core(std::move(core)), _id(id) {}
    HttpHandle(HttpHandle&& o) noexcept : _core(std::move(o._core)), _id(std::exchange(o._id, 0)) {}
    HttpHandle& operator=(HttpHandle&& o) noexcept;
    HttpHandle(const HttpHandle&) = delete;
    HttpHandle& operator=(const HttpHandle&) = delete;
    ~HttpHandle() { Cancel(); }

    void Cancel();
    // True until the completion has run (or the request was cancelled).
    bool pending() const;

  private:
    std::weak_ptr<detail::HttpCore> _core;
    std::uint64_t _id = 0;
};

struct CurlLibrary;

class HttpClient : public SceneSystem {
  public:
    using Completion = std::function<void(const HttpResponse&)>;
    // Opens libcurl (null with the reason when it cannot); called with the first request.
    using CurlOpener = const CurlLibrary* (*)(std::string* error);

    HttpClient();
    // Opens libcurl another way (tests: a library that cannot be opened).
    explicit HttpClient(CurlOpener openCurl);
    ~HttpClient() override;  // cancels every request still running, without completions
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    [[nodiscard]] HttpHandle Send(HttpRequest request, Completion done);

    // Moves every transfer on without waiting and runs the completions of those that ended. The
    // runtime calls it once per frame; it costs next to nothing while no request is running.
    void Poll();
    void Step(Scene& /*scene*/) override { Poll(); }

    // Offline, requests to hosts other than loopback fail with "offline".
    void SetOffline(bool offline) { _offline = offline; }
    // Requests sent and not yet completed or cancelled.
    std::size_t pendingCount() const;

    // True when url's host is a loopback address ("localhost", 127.0.0.0/8, [::1]). Read from the text
    // alone, so asking loads no libcurl: a host part holding anything but a plain name or address (user
    // information, escapes, backslashes, spaces) is not taken for loopback. Send checks again with
    // libcurl's own parser.
    static bool IsLoopbackUrl(std::string_view url);

  private:
    struct Core;
    std::shared_ptr<Core> _core;
    bool _offline = false;
};

}  // namespace engine
