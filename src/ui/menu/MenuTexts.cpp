#include "ui/menu/MenuTexts.h"

#include "engine/system/Localization.h"

namespace MenuTexts {

const std::unordered_map<std::string, std::string>& EnglishTerms() {
    static const std::unordered_map<std::string, std::string> terms{
        {kPlay, "Play"},
        {kContinue, "Continue"},
        {kGuest, "Play as Guest"},
        {kSignInHint, "Sign in to keep your progress\non all your devices"},
        {kNewGameQuestion, "Start a new game?\nThe current game will be lost."},
        {kSound, "Sound"},
        {kHome, "Home"},
        {kStats, "Statistics"},
        {kSettings, "Settings"},
        {kShop, "Shop"},
        {kCoinShop, "Coins"},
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

}  // namespace MenuTexts
