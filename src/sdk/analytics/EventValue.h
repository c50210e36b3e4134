#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

// The values outside analytics services take with an event: text, 32- or 64-bit integers, single or
// double floats. Each service uses the kinds its own interface knows (Firebase: 64-bit integer, double,
// text; Facebook and the engine's service: integer, float, text; AppsFlyer: text only).
namespace sdk {

using EventValue = std::variant<std::string, std::int32_t, std::int64_t, float, double>;

struct EventParam {
    std::string name;
    EventValue value;
    bool operator==(const EventParam&) const = default;
};
using EventParams = std::vector<EventParam>;

// A float as the shortest decimal that reads back as the same float (4.99f is 4.99, not
// 4.989999771118164), kept a floating-point number in JSON (25.0f is 25.0).
nlohmann::ordered_json FloatJson(float value);
// Integers as JSON integers, floats as above, doubles as they are, texts as strings.
nlohmann::ordered_json ToJson(const EventValue& value);
// {"name":value,...} in order.
nlohmann::ordered_json ToJson(const EventParams& params);

}  // namespace sdk
