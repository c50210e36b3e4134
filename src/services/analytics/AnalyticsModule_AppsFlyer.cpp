/*
 * Passes events and purchases to the AppsFlyer service as named events with text values. Init
 * takes the service from the facade, sets up the object that receives its callbacks and starts the
 * SDK; sends without a service are dropped.
 */
#include "services/analytics/AnalyticsModule_AppsFlyer.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "sdk/appsflyer/AppsFlyer.h"
#include "services/analytics/AnalyticExtensions.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AppsFlyerCallbacks.h"

namespace NEB::Services {

void AnalyticsModule_AppsFlyer::Init(Analytics& analytics) {
    Analytics::Log("Init - " + TypeName(type()));
    _service = analytics.services.appsFlyer;
    // Returning normally still counts as initialised, so the facade keeps the module and its sends
    // do nothing.
    if (!_service)
        return;
    _service->SetIsDebug(false);
    // The receiver must exist and know its service before InitSDK is given its address, and
    // StartSDK follows last. It is created under the facade's own object.
    engine::SceneObject& callbacksObject =
        analytics.scene().CreateObject("AppsFlyerCallbacks", &analytics.object());
    auto& callbacks = callbacksObject.AddComponent<AppsFlyerCallbacks>();
    callbacks.appsFlyer = _service;
    _service->InitSDK(analytics.AppsFlyerDevKey, analytics.appID_Android, &callbacks);
    _service->StartSDK();
}

void AnalyticsModule_AppsFlyer::SendEvent(const std::string& eventName,
                                          const std::vector<AnalyticParam>& analyticParams) {
    if (!isEnable() || !_service)
        return;
    if (analyticParams.empty())
        _service->SendEvent(eventName, {{"value", "1"}});
    else
        _service->SendEvent(eventName, AnalyticExtensions::ToStringDictionary(analyticParams));
}

void AnalyticsModule_AppsFlyer::SendPurchase(double _amount, const std::string& _curency,
                                             const std::string& _productid, const std::string& /*_receipt*/,
                                             const std::string& /*_signature*/) {
    if (!isEnable() || !_service)
        return;
    // The revenue travels as text with two decimals, so 5 becomes "5.00" and 4.999 becomes "5.00";
    // snprintf cuts an overlong number instead of writing past the buffer.
    char revenue[64];
    std::snprintf(revenue, sizeof(revenue), "%.2f", _amount);
    _service->SendEvent("af_purchase", {{"af_content_id", _productid},
                                        {"af_content_type", "Purchase"},
                                        {"af_revenue", revenue},
                                        {"af_currency", _curency}});
}

}  // namespace NEB::Services
