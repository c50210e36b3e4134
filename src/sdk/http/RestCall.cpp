/*
 * Builds percent-encoded text for URLs and forms, words a failed response, and owns the handles of
 * running requests. Form relies on Encode, so a "&" or "=" inside a value cannot split a field.
 */
#include "sdk/http/RestCall.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace sdk::rest {

std::string Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // The bytes are taken unsigned, so those from 0x80 up give valid table indexes: "é" in UTF-8
    // is C3 A9 and becomes "%C3%A9".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

std::string Form(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        out += Encode(name) + "=" + Encode(value);
    }
    return out;
}

std::string FailureOf(const engine::HttpResponse& response) {
    // The transport's error comes first, because without a complete response the status and body
    // mean nothing.
    if (!response.error.empty())
        return response.error;
    if (response.status >= 200 && response.status < 300)
        return {};
    std::string failure = "HTTP " + std::to_string(response.status);
    // A body that is not JSON, such as a proxy's HTML page, parses to a discarded value and leaves
    // just "HTTP 502".
    const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
    if (body.is_object() && body.contains("error")) {
        const nlohmann::json& error = body["error"];
        if (error.is_string())
            failure += ": " + error.get<std::string>();
        else if (error.is_object() && error.contains("message") && error["message"].is_string())
            failure += ": " + error["message"].get<std::string>();
    }
    return failure;
}

void Requests::Keep(engine::HttpHandle handle) {
    // Finished handles are dropped only here, so the list stays bounded by the running requests
    // plus those finished since the last call, and pending() has to count rather than take the
    // size.
    std::erase_if(_handles, [](const engine::HttpHandle& h) { return !h.pending(); });
    _handles.push_back(std::move(handle));
}

std::size_t Requests::pending() const {
    return static_cast<std::size_t>(std::count_if(_handles.begin(), _handles.end(),
                                                  [](const engine::HttpHandle& h) { return h.pending(); }));
}

}  // namespace sdk::rest
