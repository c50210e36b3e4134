#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/EventValue.h"
#include "services/analytics/AnalyticParam.h"

// Conversions of an event's parameters into the forms the modules and the log use. The two map forms
// keep the parameters' order and refuse a repeated name (std::invalid_argument).
namespace NEB::Services::AnalyticExtensions {

using AnalyticParams = std::vector<AnalyticParam>;
using Dictionary = std::vector<std::pair<std::string, AnalyticParam::Value>>;
using StringDictionary = std::vector<std::pair<std::string, std::string>>;

// {"a":1,"b":"x"}: the parameters' ToString() joined with commas, no spaces.
std::string ToJson(const AnalyticParams& analyticParams);
Dictionary ToDictionary(const AnalyticParams& analyticParams);
StringDictionary ToStringDictionary(const AnalyticParams& analyticParams);
sdk::EventParams ToParameters(const AnalyticParams& analyticParams);

// A dictionary's values as the outside services take them (types kept).
sdk::EventParams ToEventParams(const Dictionary& dictionary);

}  // namespace NEB::Services::AnalyticExtensions
