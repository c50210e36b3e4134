/*
 * Turns the ad enumerations into the fixed names used in log lines and failure callbacks.
 */
#include "services/ads/AdTypes.h"

namespace Services::Ads {

// The result is a string literal, so callers may keep the pointer and must not free it. For
// failures this text is what the fail callback receives: a request that times out ends with
// "NoAds".
const char* ToString(AdState state) {
    switch (state) {
        case AdState::None:
            return "None";
        case AdState::Init:
            return "Init";
        case AdState::Loading:
            return "Loading";
        case AdState::Ready:
            return "Ready";
        case AdState::Showing:
            return "Showing";
        case AdState::Finished:
            return "Finished";
        case AdState::Skipped:
            return "Skipped";
        case AdState::NoConnection:
            return "NoConnection";
        case AdState::NoAds:
            return "NoAds";
        case AdState::Failed:
            return "Failed";
    }
    // Reached only by a number cast to the enumeration that matches no enumerator. The switch has
    // no default, so compilers that check switches can point out a newly added state without a
    // name.
    return "Unknown";
}

const char* ToString(AdType type) {
    switch (type) {
        case AdType::Test:
            return "Test";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Banner:
            return "Banner";
    }
    return "Unknown";
}

// Adapters use this as their default Name(), so changing a string here also changes the prefix of
// their log lines.
const char* ToString(Provider provider) {
    switch (provider) {
        case Provider::None:
            return "None";
        case Provider::EngineAds:
            return "EngineAds";
        case Provider::AdMob:
            return "AdMob";
        case Provider::AdColony:
            return "AdColony";
        case Provider::IronSource:
            return "IronSource";
        case Provider::FacebookAdNetwork:
            return "FacebookAdNetwork";
    }
    return "Unknown";
}

const char* ToString(BannerPositon position) {
    switch (position) {
        case BannerPositon::TOP:
            return "TOP";
        case BannerPositon::BOTTOM:
            return "BOTTOM";
    }
    return "Unknown";
}

const char* ToString(BannerSize size) {
    switch (size) {
        case BannerSize::SMART:
            return "SMART";
        case BannerSize::BANNER:
            return "BANNER";
        case BannerSize::LARGE:
            return "LARGE";
        case BannerSize::RECTANGLE:
            return "RECTANGLE";
        case BannerSize::CUSTOM:
            return "CUSTOM";
    }
    return "Unknown";
}

}  // namespace Services::Ads
