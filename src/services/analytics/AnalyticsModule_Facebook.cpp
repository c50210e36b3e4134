/*
 * Forwards events and purchases to Facebook's app events. Init starts the platform if needed, and
 * each send checks again that it is ready, since nothing is held back for later.
 */
#include "services/analytics/AnalyticsModule_Facebook.h"

#include "sdk/facebook/FacebookAppEvents.h"
#include "services/analytics/AnalyticExtensions.h"
#include "services/analytics/Analytics.h"

namespace NEB::Services {

void AnalyticsModule_Facebook::Init(Analytics& analytics) {
    Analytics::Log("Init - " + TypeName(type()));
    _service = analytics.services.facebook;
    // The platform may already be running, and then it isn't started a second time.
    if (_service && !_service->IsInitialized())
        _service->Init();
}

void AnalyticsModule_Facebook::SendEvent(const std::string& eventName,
                                         const std::vector<AnalyticParam>& analyticParams) {
    if (!isEnable() || !_service || !_service->IsInitialized())
        return;
    // The empty optional means the event carries no value to sum; an event without parameters
    // passes an empty set.
    _service->LogAppEvent(eventName, std::nullopt,
                          analyticParams.empty() ? sdk::EventParams{}
                                                 : AnalyticExtensions::ToEventParams(
                                                       AnalyticExtensions::ToDictionary(analyticParams)));
}

void AnalyticsModule_Facebook::SendPurchase(double _amount, const std::string& _curency,
                                            const std::string& _productid, const std::string& /*_receipt*/,
                                            const std::string& /*_signature*/) {
    if (!isEnable() || !_service || !_service->IsInitialized())
        return;
    // The amount goes out in single precision, about seven significant digits: 123456.78 becomes
    // 123456.78125.
    const float amount = static_cast<float>(_amount);
    const sdk::EventParams params = {
        {"fb_content_id", _productid},
        {"fb_content_type", std::string("Purchase")},
        {"fb_num_items", amount},
        {"fb_currency", _curency},
    };
    _service->LogPurchase(amount, _curency, params);
}

}  // namespace NEB::Services
