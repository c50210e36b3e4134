#pragma once

namespace engine {
class Localization;
}

// The term keys of the popups' own labels and of the alerts other screens raise. Their texts are in
// the translation tables (assets/i18n/<language>.json).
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

// Gives every key above that no table translates a readable stand-in, so a label never shows a raw key.
void AddMissingTerms(engine::Localization& localization);

}  // namespace PopupTexts
