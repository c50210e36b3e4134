#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sdk {

// Receives the attribution service's callbacks (texts as the service sends them, JSON for the two
// successes).
class IAppsFlyerConversionData {
  public:
    virtual ~IAppsFlyerConversionData() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

using AppsFlyerValues = std::vector<std::pair<std::string, std::string>>;

// The AppsFlyer attribution service, as the game uses it.
class IAppsFlyer {
  public:
    virtual ~IAppsFlyer() = default;
    virtual void SetIsDebug(bool debug) = 0;
    // The receiver must outlive the service's use of it (the module parents it to the facade's object).
    virtual void InitSDK(const std::string& devKey, const std::string& appId,
                         IAppsFlyerConversionData* receiver) = 0;
    virtual void StartSDK() = 0;
    virtual void SendEvent(const std::string& name, const AppsFlyerValues& values) = 0;
    // The service's own debug log (written only while debug is on).
    virtual void AFLog(const std::string& method, const std::string& text) = 0;
};

}  // namespace sdk
