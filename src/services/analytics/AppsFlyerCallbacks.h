#pragma once

#include <string>

#include "engine/core/Component.h"
#include "sdk/appsflyer/AppsFlyer.h"

namespace NEB::Services {

// Receives the attribution service's callbacks and writes them to that service's own debug log; the
// two successes are also read as JSON maps, which nothing uses. No game behaviour depends on them.
class AppsFlyerCallbacks : public engine::Component, public sdk::IAppsFlyerConversionData {
  public:
    sdk::IAppsFlyer* appsFlyer = nullptr;

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    int callbackCount() const { return _callbacks; }

  private:
    void Report(const char* callback, const std::string& text);
    int _callbacks = 0;
};

}  // namespace NEB::Services
