#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class Localization;
}

// The texts of the game's labels live in the translation tables (assets/i18n). When a table is missing
// or lacks a term, a label would show its raw key; these give it a readable stand-in instead.
namespace GameLocalization {

// The last part of a term key with its words split: "Menu/NewGameQuestion" -> "New game question",
// "Popup/Yes" -> "Yes". Empty for an empty key.
std::string ReadableFallback(std::string_view key);

// For every key of `texts` that neither the current language nor English translates, adds its text as
// the English one (in memory; the tables stay as they are).
void AddMissingEnglish(engine::Localization& localization,
                       const std::unordered_map<std::string, std::string>& texts);

// AddMissingEnglish with ReadableFallback(key) as the text of every key.
void AddFallbackTerms(engine::Localization& localization, std::initializer_list<std::string_view> keys);

}  // namespace GameLocalization
