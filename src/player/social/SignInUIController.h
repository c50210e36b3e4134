#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// Hides the Apple sign-in button: this platform has no Sign in with Apple service.
class SignInUIController : public engine::Component {
  public:
    engine::SceneObject* appleButtonGO = nullptr;
    void OnCreate() override;
};
