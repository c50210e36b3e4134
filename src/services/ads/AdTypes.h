#pragma once

#include <cstdint>

// The vocabulary the ads manager and its network adapters share. The numeric values are part of the
// contract: the failure range (97..99) is tested by value.
namespace Services::Ads {

// The state of one kind of ad at one network.
enum class AdState : std::int32_t {
    None = 0,      // nothing known yet; also the answer when there is no ad object
    Init = 1,      // the adapter is initialised, nothing requested
    Loading = 2,   // a load is running
    Ready = 3,     // an ad is loaded and can be shown now
    Showing = 4,   // on screen (a banner: visible)
    Finished = 5,  // ran to its end (a rewarded video: reward earned); a banner: hidden
    Skipped = 6,   // closed before its end (a rewarded video: no reward)
    NoConnection = 97,
    NoAds = 98,
    Failed = 99,
};

enum class AdType : std::int32_t { Test = 0, Interstitial = 1, RewardedVideo = 2, Banner = 3 };

enum class Provider : std::int32_t {
    None = 0,
    EngineAds = 1,  // the framework vendor's own network
    AdMob = 2,
    AdColony = 3,
    IronSource = 4,
    FacebookAdNetwork = 5,
};

enum class BannerPositon : std::int32_t { TOP = 1, BOTTOM = 2 };

enum class BannerSize : std::int32_t { SMART = 0, BANNER = 1, LARGE = 2, RECTANGLE = 3, CUSTOM = 4 };

// Any state strictly between 96 and 100 is a failure.
constexpr bool IsFailure(AdState state) {
    const auto v = static_cast<std::int32_t>(state);
    return v > 96 && v < 100;
}

// The enumeration names, as the log lines and the failure callback print them; an unknown value
// prints its number.
const char* ToString(AdState state);
const char* ToString(AdType type);
const char* ToString(Provider provider);
const char* ToString(BannerPositon position);
const char* ToString(BannerSize size);

}  // namespace Services::Ads
