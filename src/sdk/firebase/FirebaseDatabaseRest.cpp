/*
 * Turns reads and writes of database nodes into HTTP requests and their responses into Results.
 * Both public calls go through Send, which builds the address, attaches the token and keeps the
 * handle, since dropping it would cancel the request. The database address has to be set first.
 */
#include "sdk/firebase/FirebaseDatabaseRest.h"

#include <nlohmann/json.hpp>

#include "engine/system/Http.h"

namespace sdk {

FirebaseDatabaseRest::FirebaseDatabaseRest(engine::HttpClient& http, double timeoutSeconds)
    : _http(http), _timeoutSeconds(timeoutSeconds) {}

void FirebaseDatabaseRest::SetDatabaseURL(std::string url) {
    // NodeUrl puts a slash before each segment, so a trailing one here would double it.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    _url = std::move(url);
}

// The path {"users", "a/b"} becomes "<database>/users/a%2Fb.json".
std::string FirebaseDatabaseRest::NodeUrl(const std::vector<std::string>& path) const {
    std::string url = _url;
    for (const std::string& segment : path)
        url += "/" + rest::Encode(segment);
    return url + ".json";
}

void FirebaseDatabaseRest::GetValue(const std::vector<std::string>& path, const std::string& idToken,
                                    Done done) {
    Send(engine::HttpMethod::Get, path, idToken, {}, std::move(done));
}

void FirebaseDatabaseRest::SetRawJsonValue(const std::vector<std::string>& path, const std::string& idToken,
                                           const std::string& json, Done done) {
    Send(engine::HttpMethod::Put, path, idToken, json, std::move(done));
}

void FirebaseDatabaseRest::Send(engine::HttpMethod method, const std::vector<std::string>& path,
                                const std::string& idToken, std::string body, Done done) {
    // Without an address nothing is sent, and done runs before this call returns.
    if (_url.empty()) {
        done({"no database address", false, {}});
        return;
    }
    engine::HttpRequest request;
    request.method = method;
    request.url = NodeUrl(path) + "?auth=" + rest::Encode(idToken);
    if (method == engine::HttpMethod::Put) {
        request.headers = {{"Content-Type", "application/json"}};
        request.body = std::move(body);
    }
    request.timeoutSeconds = _timeoutSeconds;
    _requests.Keep(_http.Send(std::move(request), [done = std::move(done)](const engine::HttpResponse& r) {
        Result result;
        result.error = rest::FailureOf(r);
        // A transport error leaves no status worth reading, so only an answered 401 counts as a
        // refused token.
        result.unauthorized = r.error.empty() && r.status == 401;
        if (result.error.empty()) {
            const nlohmann::json value = nlohmann::json::parse(r.body, nullptr, false);
            // Text that is not JSON is an error, while a JSON null is a success with rawJson left
            // empty. Other values are passed on as the body's exact text, not serialised again.
            if (value.is_discarded())
                result.error = "the database's answer is not JSON";
            else if (!value.is_null())
                result.rawJson = r.body;
        }
        done(result);
    }));
}

}  // namespace sdk
