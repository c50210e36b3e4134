/*
 * Declares the module that carries the facade's events and purchases to an AppsFlyer service.
 */
#pragma once

#include "services/analytics/AnalyticsModule.h"

namespace sdk {
class IAppsFlyer;
}

namespace NEB::Services {

// AppsFlyer: in-app events with text values; an event without parameters carries "value" = "1".
class AnalyticsModule_AppsFlyer : public AnalyticsModule {
  public:
    using AnalyticsModule::AnalyticsModule;

    void Init(Analytics& analytics) override;
    bool IsIntegrated() override { return true; }
    void SendEvent(const std::string& eventName, const std::vector<AnalyticParam>& analyticParams) override;
    void SendPurchase(double _amount, const std::string& _curency, const std::string& _productid,
                      const std::string& _receipt, const std::string& _signature) override;

  private:
    // Borrowed from the facade's services in Init and not deleted here; while it is null, both
    // send operations return at once.
    sdk::IAppsFlyer* _service = nullptr;
};

}  // namespace NEB::Services
