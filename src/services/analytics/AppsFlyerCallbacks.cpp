/*
 * Passes every attribution callback through Report, which counts it and forwards its name and text
 * to the log of the attached service object.
 */
#include "services/analytics/AppsFlyerCallbacks.h"

#include <nlohmann/json.hpp>

namespace NEB::Services {

void AppsFlyerCallbacks::Report(const char* callback, const std::string& text) {
    // Counted before the null check, so callbackCount also includes callbacks that arrive with no
    // service attached.
    ++_callbacks;
    if (appsFlyer)
        appsFlyer->AFLog(callback, text);
}

void AppsFlyerCallbacks::onConversionDataSuccess(const std::string& conversionData) {
    Report("onConversionDataSuccess", conversionData);
    // With exceptions turned off, malformed JSON gives a discarded value instead of throwing out
    // of the callback.
    [[maybe_unused]] const auto data = nlohmann::json::parse(conversionData, nullptr, false);
}

void AppsFlyerCallbacks::onConversionDataFail(const std::string& error) {
    Report("onConversionDataFail", error);
}

void AppsFlyerCallbacks::onAppOpenAttribution(const std::string& attributionData) {
    Report("onAppOpenAttribution", attributionData);
    [[maybe_unused]] const auto data = nlohmann::json::parse(attributionData, nullptr, false);
}

void AppsFlyerCallbacks::onAppOpenAttributionFailure(const std::string& error) {
    Report("onAppOpenAttributionFailure", error);
}

}  // namespace NEB::Services
