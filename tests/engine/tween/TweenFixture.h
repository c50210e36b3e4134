#pragma once

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace engine::testing {

constexpr float kFrame = 1.0f / 60.0f;
// Float frame sums drift a little from the exact times.
constexpr float kTol = 1e-4f;

// A real scene with the tween system in its tween phase, stepped by fixed 1/60 s frames.
class TweenFixture : public ::testing::Test {
  protected:
    Scene scene;
    TweenSystem& tweens = scene.AddSystem<TweenSystem>(FramePhase::Tweens, scene);

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Frame(kFrame);
    }
    SceneObject& Object(Vec3 localPosition = {}) {
        SceneObject& o = scene.CreateObject("target");
        o.transform().SetLocalPosition(localPosition);
        return o;
    }
    static float X(const SceneObject& o) { return o.transform().localPosition().x; }
};

}  // namespace engine::testing
