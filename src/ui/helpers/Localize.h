#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ui/helpers/TextMaterial.h"

namespace engine {
class Localization;
class Text;
}  // namespace engine

namespace GameLocalization {

// Puts the translation of `term` into the Text on the same object whenever a language is applied (when
// enabled and on every language change of the scene's Localization), then raises OnLocalize. It also
// knows the text materials the scene gave it and hands them out by name.
class Localize : public engine::Component {
  public:
    std::string term;                     // empty: the text is left alone
    std::vector<TextMaterial> materials;  // the materials this label may take, by name

    engine::Event<> OnLocalize;  // after every application of a language

    // The translation of a term key in the current language (the key itself without a Localization).
    std::string Translate(std::string_view key) const;
    // The material of that name, or null.
    const TextMaterial* GetTranslatedMaterial(std::string_view name) const;

    // Applies the current language now.
    void OnLocalizeApply();

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::ScopedSubscription _languageChanged;
};

}  // namespace GameLocalization
