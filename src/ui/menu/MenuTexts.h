#pragma once

#include <string>
#include <unordered_map>

namespace engine {
class Localization;
}

// The term keys of the start screen's and the menu's labels, with their English texts. The
// translation tables that come with the game take precedence; these fill in any key they lack, so a
// label never shows a raw key.
namespace MenuTexts {

inline constexpr const char* kPlay = "Menu/Play";
inline constexpr const char* kContinue = "Menu/Continue";
inline constexpr const char* kGuest = "Menu/Guest";
inline constexpr const char* kSignInHint = "Menu/SignInHint";
inline constexpr const char* kNewGameQuestion = "Menu/NewGameQuestion";
inline constexpr const char* kSound = "Menu/Sound";
inline constexpr const char* kHome = "Menu/Home";
inline constexpr const char* kStats = "Menu/Stats";
inline constexpr const char* kSettings = "Menu/Settings";
inline constexpr const char* kShop = "Menu/Shop";
inline constexpr const char* kCoinShop = "Menu/CoinShop";

const std::unordered_map<std::string, std::string>& EnglishTerms();

// Adds the English text of every key above that has no translation yet.
void AddMissingTerms(engine::Localization& localization);

}  // namespace MenuTexts
