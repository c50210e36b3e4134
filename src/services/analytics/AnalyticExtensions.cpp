/*
 * Converts a parameter list by walking it once in order and building a new container, so the input
 * is left untouched. The two dictionary forms check each name against the entries already built
 * before adding it; the JSON and event forms let repeated names through.
 */
#include "services/analytics/AnalyticExtensions.h"

#include <stdexcept>

namespace NEB::Services::AnalyticExtensions {
namespace {

// Scans linearly because the maps are plain vectors of pairs, so the cost grows with the square of
// the parameter count. On a throw the caller's partial result is discarded.
template <class Map>
void RefuseRepeat(const Map& map, const std::string& name) {
    for (const auto& entry : map) {
        if (entry.first == name)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
    }
}

}  // namespace

std::string ToJson(const AnalyticParams& analyticParams) {
    std::string out = "{";
    for (std::size_t i = 0; i < analyticParams.size(); ++i) {
        // The comma goes before every element but the first, so an empty list gives {}.
        if (i > 0)
            out += ',';
        out += analyticParams[i].ToString();
    }
    out += '}';
    return out;
}

Dictionary ToDictionary(const AnalyticParams& analyticParams) {
    Dictionary out;
    out.reserve(analyticParams.size());
    for (const AnalyticParam& p : analyticParams) {
        RefuseRepeat(out, p.name());
        out.emplace_back(p.name(), p.value());
    }
    return out;
}

StringDictionary ToStringDictionary(const AnalyticParams& analyticParams) {
    StringDictionary out;
    out.reserve(analyticParams.size());
    for (const AnalyticParam& p : analyticParams) {
        RefuseRepeat(out, p.name());
        out.emplace_back(p.name(), AnalyticParam::ValueText(p.value()));
    }
    return out;
}

sdk::EventParams ToParameters(const AnalyticParams& analyticParams) {
    sdk::EventParams out;
    out.reserve(analyticParams.size());
    for (const AnalyticParam& p : analyticParams)
        out.push_back(p.ToParameter());
    return out;
}

sdk::EventParams ToEventParams(const Dictionary& dictionary) {
    sdk::EventParams out;
    out.reserve(dictionary.size());
    // The visitor builds the event value from the alternative actually held, so a number is not
    // turned into text.
    for (const auto& [name, value] : dictionary)
        out.push_back({name, std::visit([](const auto& v) { return sdk::EventValue(v); }, value)});
    return out;
}

}  // namespace NEB::Services::AnalyticExtensions
