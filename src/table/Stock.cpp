#include "table/Stock.h"
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "table/Card.h"
#include "table/GameController.h"
#include "table/GameMove.h"
#include "table/UndoController.h"
#include "ui/audio/AudioManager.h"
#include "ui/state/GameManager.h"

namespace {
void Show(engine::SpriteRenderer* picture, bool visible) {
    if (picture)
        picture->SetEnabled(visible);
}
}  // namespace

void Stock::OnCreate() {
    stockStack.clear();
    _sequence.Kill();
}

void Stock::OnStart() {
    // Read here rather than when created: the scene sets the pile picture after adding the stock.
    if (stockSprite)
        _spriteStartPosition = stockSprite->transform().localPosition();
    if (!viewport)
        viewport = ViewportHandler::Instance();
    if (viewport) {
        _viewportEvents +=
            viewport->OnOrientationChange.SubscribeScoped([this](ViewportHandler::OrientationEnum) {
                KillDrawAnimation();
                RepostionCards();
            });
    }
}

std::vector<Card*>& Stock::GameCards() {
    static std::vector<Card*> none;
    return _gameController ? _gameController->GetGameCards() : none;
}

engine::Vec3 Stock::SlotPosition(int i) const {
    i = std::clamp(i, 0, 2);
    const engine::SceneObject* slot = cardPositions[static_cast<std::size_t>(i)];
    return slot ? slot->transform().position() : transform().position();
}

void Stock::OnPointerUp(const engine::PointerEvent& /*e*/) {
    GenerateStock(true, 0, true, false);
}

void Stock::GenerateStock(bool addUndo, int stockSize, bool animate, bool isUndo) {
    // An undo always rebuilds the waste it took back: its step back of deckIndex has been made already,
    // so skipping the rebuild would leave the index and the shown cards out of step.
    if (GameManager::CurrentGameState == GameState::Idle && !isUndo)
        return;
    std::vector<Card*>& gameCards = GameCards();
    const int size = static_cast<int>(gameCards.size());
    if (size <= 3 && size == CardsCount() && !isUndo) {
        Show(stockSprite, false);
        return;
    }
    const int oldIndex = deckIndex;
    OnStockSwapStarted.Invoke();
    if (stockSprite && !(stockSprite->transform().localPosition() == _spriteStartPosition)) {
        stockSprite->transform().SetLocalPosition(_spriteStartPosition);
    }
    const int shownBefore = CardsCount();
    _sequence.Kill();
    CloseCards();
    stockStack.clear();
    deckCleared = false;
    if (deckIndex < 0 || deckIndex >= size)
        deckIndex = 0;

    int count;
    _slotShift = 0;
    if (size < standartStockAmont && !isUndo) {
        count = size;
        _slotShift = standartStockAmont - size;  // the last cards are right-aligned
    } else {
        // The rest of the pile when fewer than three are left; an undo shows no more than it recorded.
        count = std::min(size - deckIndex, stockSize != 0 ? stockSize : standartStockAmont);
    }
    for (int i = 0; i < count; ++i) {
        Card* card = gameCards[static_cast<std::size_t>(deckIndex)];
        TableTweens::Kill(card->object());
        card->SetCardActive(true);
        stockStack.push_back(card);
        card->Open(false, false);
        card->cardStock = this;
        card->cardStatus = CardStatus::Stock;
        card->SetSortingOrder(i);
        card->isOpen = (i == count - 1);
        PositionCard(card, i + _slotShift, animate);
        IncrementDeckIndex();
    }
    UpdateVisual(size);
    OnStockSwapFinished.Invoke();
    if (oldIndex != 0 && deckIndex == 0)
        DeckEmptied();
    if (addUndo && undoController)
        undoController->AddMove(GameMove(shownBefore, count));
    _delay = 0;
    if (animate)
        AudioManager::PlayOneShot(stockSound);
}

void Stock::PositionCard(Card* card, int i, bool animate) {
    const engine::Vec3 slot = SlotPosition(i);
    const engine::Vec3 target{slot.x, slot.y, -static_cast<float>(i)};
    if (!animate) {
        card->transform().SetPosition(target);
        card->SetSortingOrder(i);
        return;
    }
    const engine::Vec3 from = transform().position();
    card->transform().SetPosition({from.x, from.y, -static_cast<float>(i)});
    const int order = card->cardPicture ? card->cardPicture->sortingOrder() : i;
    card->SetSortingOrder(3 - order);  // earlier-drawn cards fly above later ones
    card->ShowBack();
    const bool playable = card->isOpen;
    if (playable)
        card->isOpen = false;

    engine::Scene* scene = &object().scene();
    const engine::ObjectId id = card->object().id();
    auto cardOf = [scene, id]() -> Card* {
        engine::SceneObject* o = scene->FindById(id);
        return o ? o->GetComponent<Card>() : nullptr;
    };
    _sequence.InsertMove(_delay, card->object(), target, tweenDuration, tweenEase, 1.70158f,
                         [cardOf, playable] {
                             if (Card* c = cardOf(); c && playable)
                                 c->isOpen = true;
                         });
    const float secondHalf = cardTweenDuration.y;
    _sequence.InsertLocalRotate(
        _delay + rotationDelay, card->object(), {0, -90, 0}, cardTweenDuration.x, engine::Ease::Linear,
        [cardOf, order, secondHalf] {
            Card* c = cardOf();
            if (!c)
                return;
            c->SetSortingOrder(order);
            c->ShowFace();
            TableTweens::LocalRotate(c->object(), {0, 0, 0}, secondHalf, engine::Ease::Linear);
        });
    _delay += delayInterval;
    _sequence.Play();
}

void Stock::IncrementDeckIndex() {
    ++deckIndex;
    if (deckIndex >= static_cast<int>(GameCards().size()))
        deckIndex = 0;
    if (deckIndex < 0)
        deckIndex = 0;
}

void Stock::UpdateVisual(int count) {
    Show(stockSprite, count > 3);
    Show(background, count > 3);
    Show(backgroundNoCards, count < 4);
}

void Stock::DeckEmptied() {
    deckCleared = true;
    Show(stockSprite, false);
}

Card* Stock::TakeCard() {
    Card* card = nullptr;
    std::vector<Card*>& gameCards = GameCards();
    if (!stockStack.empty()) {
        card = stockStack.back();
        stockStack.pop_back();
        const auto it = std::find(gameCards.begin(), gameCards.end(), card);
        Take take{card, static_cast<int>(it - gameCards.begin()), deckIndex, 0, deckCleared, _slotShift};
        std::erase(gameCards, card);
        deckIndex = std::max(0, deckIndex - 1);
        if (!stockStack.empty()) {
            stockStack.back()->isOpen = true;
        } else {
            GenerateStock(false, 0, true, false);
            take.autoDrawn = CardsCount();
        }
        _takes.push_back(take);
        return card;
    }
    GenerateStock(false, 0, true, false);
    return card;
}

bool Stock::AddCard(Card* card, bool /*animate*/) {
    // Putting back the card of a recorded take restores the list, the index and the waste exactly as
    // they were before it, taking back the draw the take made by itself when it emptied the waste.
    // Reinserting at the index the take left would put the card behind that draw's cards (or, at the end
    // of the pile, at the front of the list) and change which cards the following taps show.
    const auto take =
        std::find_if(_takes.rbegin(), _takes.rend(), [card](const Take& t) { return t.card == card; });
    if (take != _takes.rend() &&
        (take->autoDrawn == 0 ? CardsCount() > 0 : take->autoDrawn == CardsCount())) {
        const Take t = *take;
        _takes.erase(std::next(take).base(), _takes.end());  // later takes were undone already
        PutBack(t);
        return true;
    }

    std::vector<Card*>& gameCards = GameCards();
    const int at = std::clamp(deckIndex, 0, static_cast<int>(gameCards.size()));
    gameCards.insert(gameCards.begin() + at, card);
    int n = CardsCount();
    card->ResetCardData();
    if (n > 0) {
        if (n == standartStockAmont) {
            deckIndex -= standartStockAmont;
            CloseCards();
            n = 0;
        } else {
            stockStack.back()->isOpen = false;
        }
    }
    if (n == 0)
        _slotShift = 0;
    ShowOnWaste(card, n);
    IncrementDeckIndex();
    UpdateVisual(static_cast<int>(gameCards.size()));
    return true;
}

void Stock::PutBack(const Take& take) {
    std::vector<Card*>& gameCards = GameCards();
    Card* card = take.card;
    card->ResetCardData();
    if (take.autoDrawn > 0) {
        _sequence.Kill();
        CloseCards();
        _slotShift = take.slotShift;
    }
    const int at = std::clamp(take.index, 0, static_cast<int>(gameCards.size()));
    gameCards.insert(gameCards.begin() + at, card);
    const int size = static_cast<int>(gameCards.size());
    deckIndex = take.deckIndex >= 0 && take.deckIndex < size ? take.deckIndex : 0;
    if (!stockStack.empty())
        stockStack.back()->isOpen = false;
    ShowOnWaste(card, CardsCount());
    UpdateVisual(size);
    deckCleared = take.deckCleared;
    if (deckCleared)
        Show(stockSprite, false);
}

void Stock::ShowOnWaste(Card* card, int slot) {
    TableTweens::Kill(card->object());
    card->SetCardActive(true);
    stockStack.push_back(card);
    PositionCard(card, slot + _slotShift, false);
    card->transform().SetLocalEulerAngles({0, 0, 0});
    card->Open(false, false);
    card->cardStock = this;
    card->cardStatus = CardStatus::Stock;
}

void Stock::UndoMove(const GameMove& move) {
    const int size = static_cast<int>(GameCards().size());
    // Back over the cards the draw took and the ones shown before it: the draw that finished the pile
    // may have taken fewer than three.
    for (int i = 0; i < move.stockSize + move.drawnCount; ++i) {
        if (size == 0) {
            deckIndex = 0;
            break;
        }
        deckIndex = deckIndex <= 0 ? size - 1 : deckIndex - 1;
    }
    GenerateStock(false, move.stockSize, false, true);
}

void Stock::ResetSelf() {
    _sequence.Kill();
    stockStack.clear();
    _takes.clear();
    deckIndex = 0;
    _slotShift = 0;
    Show(stockSprite, true);
    Show(background, true);
    Show(backgroundNoCards, false);
}

engine::Vec3 Stock::GetCardPosition() const {
    if (stockStack.empty())
        return transform().position();
    const int count = CardsCount();
    const engine::Vec3 slot = SlotPosition(count - 1 + _slotShift);
    return {slot.x, slot.y, 1.0f - static_cast<float>(count)};
}

void Stock::RepostionCards() {
    for (std::size_t i = 0; i < stockStack.size(); ++i) {
        Card* card = stockStack[i];
        TableTweens::Kill(card->object());
        PositionCard(card, static_cast<int>(i) + _slotShift, false);
        card->transform().SetLocalEulerAngles({0, 0, 0});
        card->ShowFace();
    }
    // A draw stopped in flight never ran its landing, so the top card would stay unplayable.
    if (!stockStack.empty())
        stockStack.back()->isOpen = true;
}

void Stock::CloseCards() {
    while (!stockStack.empty()) {
        Card* card = stockStack.back();
        stockStack.pop_back();
        TableTweens::Kill(card->object());
        card->transform().SetLocalEulerAngles({0, 0, 0});
        card->SetCardActive(false);
        card->Close();
        if (unusedCardsPos)
            card->transform().SetPosition(unusedCardsPos->transform().position());
    }
}
