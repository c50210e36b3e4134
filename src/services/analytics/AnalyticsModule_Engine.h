#pragma once

#include "services/analytics/AnalyticsModule.h"

namespace sdk {
class IEngineAnalytics;
}

namespace NEB::Services {

// The framework's own analytics service: custom events (parameters as a typed map) and transactions.
class AnalyticsModule_Engine : public AnalyticsModule {
  public:
    using AnalyticsModule::AnalyticsModule;

    void Init(Analytics& analytics) override;
    bool IsIntegrated() override { return true; }
    void SendEvent(const std::string& eventName, const std::vector<AnalyticParam>& analyticParams) override;
    void SendPurchase(double _amount, const std::string& _curency, const std::string& _productid,
                      const std::string& _receipt, const std::string& _signature) override;

  private:
    sdk::IEngineAnalytics* _service = nullptr;
};

}  // namespace NEB::Services
