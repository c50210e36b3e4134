#pragma once

namespace engine {
class Localization;
}

// The term keys of the start screen's and the menu's labels. Their texts are in the translation tables
// (assets/i18n/<language>.json).
namespace MenuTexts {

inline constexpr const char* kPlay = "Menu/Play";
inline constexpr const char* kContinue = "Menu/Continue";
inline constexpr const char* kGuest = "Menu/Guest";
inline constexpr const char* kFacebook = "Menu/Facebook";
inline constexpr const char* kApple = "Menu/Apple";
inline constexpr const char* kSignInHint = "Menu/SignInHint";
inline constexpr const char* kNewGameQuestion = "Menu/NewGameQuestion";
inline constexpr const char* kSound = "Menu/Sound";
inline constexpr const char* kHome = "Menu/Home";
inline constexpr const char* kStats = "Menu/Stats";
inline constexpr const char* kSettings = "Menu/Settings";
inline constexpr const char* kShop = "Menu/Shop";
inline constexpr const char* kCoinShop = "Menu/CoinShop";
inline constexpr const char* kMoreGames = "Menu/MoreGames";

// Gives every key above that no table translates a readable stand-in, so a label never shows a raw key.
void AddMissingTerms(engine::Localization& localization);

}  // namespace MenuTexts
