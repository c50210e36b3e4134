#include "ui/popups/PopupTexts.h"

#include "ui/helpers/TermFallback.h"

namespace PopupTexts {

void AddMissingTerms(engine::Localization& localization) {
    GameLocalization::AddFallbackTerms(
        localization, {kYes, kNo, kClose, kConfirmTitle, kSignInErr, kPurchCompleted, kPurchFailed, kRestore,
                       kRestoreFail, kNoCoins});
}

}  // namespace PopupTexts
