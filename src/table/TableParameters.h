#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/tween/Easing.h"

// The table's shared tuning records. Each is created once by the scene and shared by pointer; the member
// initializers are the defaults a newly created record has, every other value comes from the scene.

using SoundClip = engine::AudioClipRef;

// A duration and an easing, held inside other records.
struct TweenParameters {
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;
};

struct CardParameters {
    float lerpTValue = 0;         // how fast carried cards follow while dragging (0..1)
    float cardDragOffset = 0.6f;  // gap between carried cards while dragging, world units
    float rotationTarget = -90;   // half-turn angle of a card being turned up, degrees
    float rotation1Time = 0.3f;
    engine::Ease rotation1Ease = engine::Ease::InQuart;
    float rotation2Time = 0.5f;
    engine::Ease rotation2Ease = engine::Ease::OutExpo;
    float restoreDuration = 0;  // fly-back of a refused card
    engine::Ease restoreEase = engine::Ease::Linear;
    float restoreOvershoot = 0;
    float doubleClickDelay = 0;  // longest gap of a double click
    SoundClip cardOpenSound;

    float DoubleClickDelay() const { return doubleClickDelay; }
};

struct GameParameters {
    TweenParameters tweenParams;  // deal flight; half of it is the flight to a foundation
    float easeOvershoot = 0.6f;
    float delayInterval = 0.05f;  // gap between deal steps
    float stockDelay = 0;         // pause before the deal's first draw
    SoundClip wrongMove;
    SoundClip goodMove;
    SoundClip goodMoveFoundation;
    SoundClip startSound;
};

struct TableauParameters {
    // x: height 13 stacked cards take in portrait; y: the same in landscape.
    engine::Vec2 tableauScale;
};
