#include "ui/popups/PopupTexts.h"

#include "engine/system/Localization.h"

namespace PopupTexts {

const std::unordered_map<std::string, std::string>& EnglishTerms() {
    static const std::unordered_map<std::string, std::string> terms{
        {kYes, "Yes"},
        {kNo, "No"},
        {kClose, "Close"},
        {kConfirmTitle, "Are you sure?"},
        {kSignInErr, "Sign-in failed.\nPlease try again later."},
        {kPurchCompleted, "Thank you!\nYour purchase is complete."},
        {kPurchFailed, "The purchase failed.\nYou have not been charged."},
        {kRestore, "Your purchases were restored."},
        {kRestoreFail, "Purchases could not be restored."},
        {kNoCoins, "Not enough coins!"},
    };
    return terms;
}

void AddMissingTerms(engine::Localization& localization) {
    std::unordered_map<std::string, std::string> missing;
    std::string ignored;
    for (const auto& [key, text] : EnglishTerms()) {
        if (!localization.TryTranslate(key, ignored))
            missing.emplace(key, text);
    }
    if (!missing.empty())
        localization.AddTerms(engine::Localization::kFallbackLanguage, missing);
}

}  // namespace PopupTexts
