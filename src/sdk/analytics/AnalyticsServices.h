#pragma once

namespace sdk {

class IEngineAnalytics;
class IFirebaseAnalytics;
class IFacebookAppEvents;
class IAppsFlyer;

// The outside analytics services the game talks to; the scene fills it (null: not available).
struct AnalyticsServices {
    IEngineAnalytics* engine = nullptr;
    IFirebaseAnalytics* firebase = nullptr;
    IFacebookAppEvents* facebook = nullptr;
    IAppsFlyer* appsFlyer = nullptr;
};

}  // namespace sdk
