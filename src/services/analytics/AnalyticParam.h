#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "sdk/analytics/EventValue.h"

namespace NEB::Services {

// One event parameter: a name and a text, a 32-bit integer or a 32-bit float. Immutable.
class AnalyticParam {
  public:
    using Value = std::variant<std::string, std::int32_t, float>;

    AnalyticParam(std::string name, std::int32_t value) : _type(1), _name(std::move(name)), _value(value) {}
    AnalyticParam(std::string name, std::string value)
        : _type(0), _name(std::move(name)), _value(std::move(value)) {}
    AnalyticParam(std::string name, const char* value) : AnalyticParam(std::move(name), std::string(value)) {}
    AnalyticParam(std::string name, float value) : _type(2), _name(std::move(name)), _value(value) {}

    const std::string& name() const { return _name; }
    const Value& value() const { return _value; }
    // 0 = text, 1 = integer, 2 = float.
    std::uint8_t typeCode() const { return _type; }

    // "name":"text" for a text, "name":value for a number; nothing is escaped.
    std::string ToString() const;
    // The Firebase form: a float as a double, an integer as a 64-bit integer, else text.
    sdk::EventParam ToParameter() const;

    // The value's text: texts as they are, integers in decimal, floats as their shortest decimal.
    static std::string ValueText(const Value& value);

  private:
    std::uint8_t _type;
    std::string _name;
    Value _value;
};

}  // namespace NEB::Services
