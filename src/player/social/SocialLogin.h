#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
}
class CloudSaveController;

// A sign-in provider started by its buttons: it raises started / completed / failed, obtains the
// provider's credential and hands it to the cloud save.
class SocialLogin : public engine::Component {
  public:
    engine::Event<> OnLoginStarted;
    engine::Event<> OnLoginComplete;  // the provider login worked (before the cloud sign-in starts)
    engine::Event<> OnLoginFail;

    std::vector<engine::Button*> buttons;  // each starts Login() when clicked
    CloudSaveController* cloudSave = nullptr;

    virtual void Login() = 0;
    // Whether the screens should alert the player when this provider's login fails.
    virtual bool FailureIsAlerted() const { return true; }

    void OnCreate() override;
    void OnDestroy() override;

  protected:
    void InvokeStart() { OnLoginStarted.Invoke(); }
    void InvokeComplete() { OnLoginComplete.Invoke(); }
    void InvokeFail() { OnLoginFail.Invoke(); }

  private:
    engine::SubscriptionSet _clicks;
};
