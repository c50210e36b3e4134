#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/system/Http.h"

// Small pieces the services' REST clients share. Requests carry tokens in their URLs and bodies, so
// none of these ever log a URL or a body.
namespace sdk::rest {

// Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~): a value in a query or
// a form, or one path segment ("a/b" stays one segment, "a%2Fb").
std::string Encode(std::string_view text);

// "name=value&..." with both sides encoded.
std::string Form(const std::vector<std::pair<std::string, std::string>>& fields);

// Why a response is a failure, in words that hold no token: the transport's error, or the status with
// the service's own error message when its body says one ({"error":{"message":..}} or {"error":".."}).
// Empty for a complete 2xx response.
std::string FailureOf(const engine::HttpResponse& response);

// Keeps the handles of requests in flight (dropping one cancels its request) and lets go of finished ones.
class Requests {
  public:
    void Keep(engine::HttpHandle handle);
    void CancelAll() { _handles.clear(); }
    std::size_t pending() const;

  private:
    std::vector<engine::HttpHandle> _handles;
};

}  // namespace sdk::rest
