#include "table/ProgressManager.h"
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/Tableau.h"

void ProgressManager::Bind(const std::array<Foundation*, 4>& foundations) {
    maxScore = 52;
    _subscriptions.Clear();
    for (Foundation* f : foundations) {
        if (!f)
            continue;
        _subscriptions += f->OnCardAdded.SubscribeScoped([this](Suit s) { OnCardAdded(s); });
        _subscriptions += f->OnCardRemoved.SubscribeScoped([this](Suit s) { OnCardRemoved(s); });
    }
}

void ProgressManager::OnCardAdded(Suit /*foundationSuit*/) {
    ++score;
    CheckAutoComplete();
}

void ProgressManager::OnCardRemoved(Suit /*foundationSuit*/) {
    --score;
}

void ProgressManager::ResetSelf() {
    score = 0;
    _canAutoComplete = false;
    _soundPlayed = false;
    if (autoCompleteParent)
        autoCompleteParent->SetActive(false);
}

void ProgressManager::SetOffered(bool offered) {
    _canAutoComplete = offered;
    if (autoCompleteParent)
        autoCompleteParent->SetActive(offered);
}

void ProgressManager::CheckAutoComplete() {
    if (_canAutoComplete || !gameController)
        return;
    if (!gameController->GetGameCards().empty()) {
        SetOffered(false);
        return;
    }
    for (Tableau* column : gameController->tableau) {
        if (!column)
            continue;
        for (Card* card : column->cardStack) {
            if (!card->isOpen) {
                SetOffered(false);
                return;
            }
        }
    }
    SetOffered(true);
}
