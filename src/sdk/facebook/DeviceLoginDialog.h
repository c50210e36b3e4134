#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Scene;
class Text;
class UiLayer;
}  // namespace engine

// The desktop Facebook login's dialog: where to go and the code to enter there, over a dimmed screen,
// with a cancel button (the back key cancels too). It belongs on an object that stays active; the layer is
// switched on and off.
namespace sdk {

class DeviceLoginDialog : public engine::Component {
  public:
    engine::UiLayer* canvas = nullptr;
    engine::Text* addressText = nullptr;
    engine::Text* codeText = nullptr;
    engine::Text* statusText = nullptr;
    engine::Button* cancelButton = nullptr;

    engine::Event<> OnCancel;  // the player pressed cancel (the dialog is already closed)

    void Show(const std::string& address, const std::string& code);
    void SetStatus(const std::string& status);
    void Hide();

    bool isShown() const { return _shown; }
    const std::string& shownCode() const { return _code; }

    void OnCreate() override;
    // The back key cancels as the button does.
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    void Cancel();

    bool _shown = false;
    std::string _code;
    engine::ScopedSubscription _cancelClick;
};

struct DeviceLoginDialogOptions {
    int sortingLayer = 0;
    int sortingOrder = 130;
    engine::Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
};

// Creates the dialog, hidden.
DeviceLoginDialog& BuildDeviceLoginDialog(engine::Scene& scene, const DeviceLoginDialogOptions& options);

}  // namespace sdk
