/*
 * Passes the menu's term keys to the fallback helper; a key added to the header must be listed
 * here too.
 */
#include "ui/menu/MenuTexts.h"

#include "ui/helpers/TermFallback.h"

namespace MenuTexts {

void AddMissingTerms(engine::Localization& localization) {
    GameLocalization::AddFallbackTerms(
        localization, {kPlay, kContinue, kGuest, kFacebook, kApple, kSignInHint, kNewGameQuestion, kSound,
                       kHome, kStats, kSettings, kShop, kCoinShop, kMoreGames});
}

}  // namespace MenuTexts
