#pragma once

#include <memory>
#include <string>

namespace engine {
class HttpClient;
}

// The HTTP GET the catalogue loader needs: start a request, poll it from the main thread, read its
// outcome. The scene supplies an implementation over the framework's HTTP client.
namespace NEB::Tools::MoreGames {

class IHttpGetRequest {
  public:
    virtual ~IHttpGetRequest() = default;  // releases (and cancels) the request
    virtual bool isDone() const = 0;
    // An HTTP error (status outside 2xx) or a network error (no connection, timeout, ...).
    virtual bool failed() const = 0;
    virtual std::string error() const = 0;
    virtual const std::string& body() const = 0;
};

class IHttpGetClient {
  public:
    virtual ~IHttpGetClient() = default;
    virtual std::unique_ptr<IHttpGetRequest> Get(const std::string& url, double timeoutSeconds) = 0;
};

// Over the framework's HTTP client (which refuses plain http except to loopback hosts).
class EngineHttpGetClient final : public IHttpGetClient {
  public:
    explicit EngineHttpGetClient(engine::HttpClient& client) : _client(client) {}
    std::unique_ptr<IHttpGetRequest> Get(const std::string& url, double timeoutSeconds) override;

  private:
    engine::HttpClient& _client;
};

}  // namespace NEB::Tools::MoreGames
