#pragma once

#include <string>
#include <unordered_map>

namespace engine {
class Localization;
}

// The term keys of the popups' own labels and of the alerts other screens raise, with their English
// texts. The translation tables that come with the game take precedence; these fill in any key they
// lack, so a label never shows a raw key.
namespace PopupTexts {

inline constexpr const char* kYes = "Popup/Yes";
inline constexpr const char* kNo = "Popup/No";
inline constexpr const char* kClose = "Popup/Close";
inline constexpr const char* kConfirmTitle = "Popup/ConfirmTitle";

inline constexpr const char* kSignInErr = "Alert/SignInErr";
inline constexpr const char* kPurchCompleted = "Alert/PurchCompleted";
inline constexpr const char* kPurchFailed = "Alert/PurchFailed";
inline constexpr const char* kRestore = "Alert/Restore";
inline constexpr const char* kRestoreFail = "Alert/RestoreFail";
inline constexpr const char* kNoCoins = "Alert/NoCoins";

const std::unordered_map<std::string, std::string>& EnglishTerms();

// Adds the English text of every key above that has no translation yet.
void AddMissingTerms(engine::Localization& localization);

}  // namespace PopupTexts
