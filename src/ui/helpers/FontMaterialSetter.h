#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
}

namespace GameLocalization {

class Localize;

// Gives the Text on its object the text material named by the translation of termName, each time the
// Localize component on the same object applies a language (it binds itself to that component's
// OnLocalize when created, and applies the material once before its first frame).
class FontMaterialSetter : public engine::Component {
  public:
    std::string termName;
    bool logDebug = false;

    // Takes the translation of termName, asks the Localize component for the material of that name and
    // applies it. On any failure nothing changes (and with logDebug the reason is logged).
    void OnLocalizeChangeMaterial();

    void OnCreate() override;
    void OnStart() override;

  private:
    void FindComponents();

    engine::Text* _selfText = nullptr;
    Localize* _localize = nullptr;
    engine::ScopedSubscription _onLocalize;
};

}  // namespace GameLocalization
