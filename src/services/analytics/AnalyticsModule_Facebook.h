#pragma once

#include "services/analytics/AnalyticsModule.h"

namespace sdk {
class IFacebookAppEvents;
}

namespace NEB::Services {

// Facebook app events: only once the Facebook platform reports itself initialised (earlier events are
// lost for Facebook only).
class AnalyticsModule_Facebook : public AnalyticsModule {
  public:
    using AnalyticsModule::AnalyticsModule;

    void Init(Analytics& analytics) override;
    bool IsIntegrated() override { return true; }
    void SendEvent(const std::string& eventName, const std::vector<AnalyticParam>& analyticParams) override;
    void SendPurchase(double _amount, const std::string& _curency, const std::string& _productid,
                      const std::string& _receipt, const std::string& _signature) override;

  private:
    sdk::IFacebookAppEvents* _service = nullptr;
};

}  // namespace NEB::Services
