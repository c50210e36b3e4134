/*
 * Converts event values to JSON, with the list overload calling the single-value one for each
 * entry. Non-finite floats and doubles both become null.
 */
#include "sdk/analytics/EventValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace sdk {

nlohmann::ordered_json FloatJson(float value) {
    if (!std::isfinite(value))
        return nullptr;  // JSON has no infinities or NaN
    char text[32];
    // Widening the float directly would expose its rounding error: 0.1f would become
    // 0.10000000149011612. Its shortest text is "0.1", which strtod reads as the double 0.1. One
    // byte is held back for the terminator strtod needs.
    auto [end, ec] = std::to_chars(text, text + sizeof(text) - 1, value);
    if (ec != std::errc())
        return static_cast<double>(value);
    *end = '\0';
    return std::strtod(text, nullptr);
}

nlohmann::ordered_json ToJson(const EventValue& value) {
    struct Visitor {
        nlohmann::ordered_json operator()(const std::string& s) const { return s; }
        nlohmann::ordered_json operator()(std::int32_t i) const { return i; }
        nlohmann::ordered_json operator()(std::int64_t i) const { return i; }
        nlohmann::ordered_json operator()(float f) const { return FloatJson(f); }
        nlohmann::ordered_json operator()(double d) const {
            return std::isfinite(d) ? nlohmann::ordered_json(d) : nlohmann::ordered_json(nullptr);
        }
    };
    return std::visit(Visitor{}, value);
}

nlohmann::ordered_json ToJson(const EventParams& params) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // A repeated name keeps its first position but takes the last value: a=1, b=2, a=3 gives
    // {"a":3,"b":2}.
    for (const EventParam& p : params)
        out[p.name] = ToJson(p.value);
    return out;
}

}  // namespace sdk
