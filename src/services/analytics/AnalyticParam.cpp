/*
 * Renders a parameter as a log fragment or as a typed SDK value, with ValueText supplying the text
 * where one is needed.
 */
#include "services/analytics/AnalyticParam.h"

#include <charconv>

namespace NEB::Services {

std::string AnalyticParam::ValueText(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* i = std::get_if<std::int32_t>(&value))
        return std::to_string(*i);
    // to_chars writes the shortest digits that read back as the same float, so 0.1f gives 0.1 and
    // 2.0f gives 2; it adds no terminator, so the string is built from the range.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), std::get<float>(value));
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string AnalyticParam::ToString() const {
    if (_type == 0)
        return "\"" + _name + "\":\"" + ValueText(_value) + "\"";
    return "\"" + _name + "\":" + ValueText(_value);
}

sdk::EventParam AnalyticParam::ToParameter() const {
    if (const auto* f = std::get_if<float>(&_value))
        return {_name, static_cast<double>(*f)};
    if (const auto* i = std::get_if<std::int32_t>(&_value))
        return {_name, static_cast<std::int64_t>(*i)};
    return {_name, ValueText(_value)};
}

}  // namespace NEB::Services
