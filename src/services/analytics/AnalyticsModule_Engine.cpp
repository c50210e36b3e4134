/*
 * Forwards events and purchases to the framework's own analytics service, which Init takes from
 * the facade; without one the module stays in the list but sends nothing.
 */
#include "services/analytics/AnalyticsModule_Engine.h"

#include "sdk/analytics/EngineAnalytics.h"
#include "services/analytics/AnalyticExtensions.h"
#include "services/analytics/Analytics.h"

namespace NEB::Services {

void AnalyticsModule_Engine::Init(Analytics& analytics) {
    Analytics::Log("Init - " + TypeName(type()));
    _service = analytics.services.engine;
}

void AnalyticsModule_Engine::SendEvent(const std::string& eventName,
                                       const std::vector<AnalyticParam>& analyticParams) {
    if (!isEnable() || !_service)
        return;
    // An event without parameters uses the call that takes just a name; otherwise the list becomes
    // a dictionary first and the service's parameter type second.
    if (analyticParams.empty())
        _service->CustomEvent(eventName);
    else
        _service->CustomEvent(
            eventName, AnalyticExtensions::ToEventParams(AnalyticExtensions::ToDictionary(analyticParams)));
}

// The receipt and signature are passed on unchanged with the transaction.
void AnalyticsModule_Engine::SendPurchase(double _amount, const std::string& _curency,
                                          const std::string& _productid, const std::string& _receipt,
                                          const std::string& _signature) {
    if (!isEnable() || !_service)
        return;
    _service->Transaction(_productid, _amount, _curency, _receipt, _signature);
}

}  // namespace NEB::Services
