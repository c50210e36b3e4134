#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"

// Where a popup's rectangle sits, as two anchor pairs (fractions of the parent rectangle).
struct PopupTarget {
    engine::Vec2 min{0, 0};
    engine::Vec2 max{1, 1};
};

// The slide animation every popup shares: the scene makes one and hands it to each popup by pointer.
struct PopupParameters {
    engine::Ease ShowPopupEase = engine::Ease::OutBack;
    float showPopupOvershoot = engine::kDefaultOvershoot;  // of ShowPopupEase when it is a Back curve
    engine::Ease HidePopupEase = engine::Ease::InExpo;
    float DurationPopup = 0.4f;  // seconds of each slide
    PopupTarget showTarget{{0, 0}, {1, 1}};
    PopupTarget hideTarget{{0, 1}, {1, 2}};  // one full height above the screen
};
