#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class UiLayer;
}  // namespace engine
class WinWatch;

// The small "no win from here" banner: shown exactly while the watch says the table cannot be won any
// more after a position that could; its button rewinds to that position through undo.
class LostBanner : public engine::Component {
  public:
    WinWatch* watch = nullptr;
    engine::UiLayer* canvas = nullptr;
    engine::Button* rewindButton = nullptr;

    bool shown() const { return _shown; }
    void OnStart() override;
    void OnUpdate() override;

  private:
    bool _shown = false;
    engine::ScopedSubscription _click;
};
