#pragma once

#include <nlohmann/json.hpp>

struct AdsObjects;

// Adds the ads to a state line: "ads" {initialized, showing ("Interstitial", "RewardedVideo" or null:
// an ad panel on screen), interstitial / rewarded / banner {provider, state} by name, lastAd (the
// policy's timer, seconds of real time; 0 never)} and buttons.adClose (visible and interactable once
// the ad on screen may be closed).
void AddAdsState(const AdsObjects& ads, nlohmann::json& state);
