#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "table/IGameSection.h"
#include "table/TableParameters.h"
#include "table/TableTweens.h"
#include "ui/viewport/ViewportHandler.h"

namespace engine {
class SpriteRenderer;
}
class UndoController;
class GameController;
struct GameMove;

// The undealt pile and the waste beside it, drawn three at a time. All stock and waste cards live in the
// game controller's _gameCards; deckIndex marks the next card to draw and stockStack holds the (at most
// three) cards shown on the waste, top = playable.
class Stock : public engine::Component, public IGameSection {
  public:
    static constexpr int standartStockAmont = 3;

    engine::Event<> OnStockSwapStarted;
    engine::Event<> OnStockSwapFinished;
    UndoController* undoController = nullptr;
    SoundClip stockSound;
    std::array<engine::SceneObject*, 3> cardPositions{};  // waste slots, 0 leftmost
    engine::SceneObject* unusedCardsPos = nullptr;
    engine::SpriteRenderer* stockSprite = nullptr;
    engine::SpriteRenderer* background = nullptr;
    engine::SpriteRenderer* backgroundNoCards = nullptr;
    float delayInterval = 0;
    float rotationDelay = 0;
    float tweenDuration = 0;
    engine::Ease tweenEase = engine::Ease::Linear;
    engine::Vec2 cardTweenDuration;
    std::int32_t deckIndex = 0;
    std::vector<Card*> stockStack;  // shown waste cards, top last
    bool deckCleared = false;
    ViewportHandler* viewport = nullptr;  // its orientation change re-lays the waste; the instance when unset

    int CardsCount() const { return static_cast<int>(stockStack.size()); }
    void SetGameController(GameController* gc) { _gameController = gc; }
    GameController* gameController() const { return _gameController; }

    void GenerateStock(bool addUndo, int stockSize, bool animate, bool isUndo);
    Card* TakeCard() override;
    bool AddCard(Card* card, bool animate) override;
    void UndoMove(const GameMove& move);
    void ResetSelf() override;
    engine::Vec3 GetCardPosition() const;
    void RepostionCards();
    void CloseCards();
    // Kills a running draw animation without completing it (orientation change, new deal).
    void KillDrawAnimation() { _sequence.Kill(); }
    bool IsDrawAnimating() const { return _sequence.IsPlaying(); }

    void OnCreate() override;
    void OnStart() override;
    void OnPointerUp(const engine::PointerEvent& e) override;

  private:
    std::vector<Card*>& GameCards();
    void IncrementDeckIndex();
    void UpdateVisual(int count);
    void DeckEmptied();
    void PositionCard(Card* card, int i, bool animate);
    engine::Vec3 SlotPosition(int i) const;

    // What a take of the playable waste card changed, so that undo can put the card back exactly.
    struct Take {
        Card* card = nullptr;
        int index = 0;      // the card's place in _gameCards
        int deckIndex = 0;  // deckIndex before the take
        int autoDrawn = 0;  // cards drawn by themselves because the take emptied the waste
        bool deckCleared = false;
        int slotShift = 0;
    };
    void PutBack(const Take& take);
    // Pushes the card on the waste at the slot, face up and playable, without animation.
    void ShowOnWaste(Card* card, int slot);

    engine::Vec3 _spriteStartPosition;
    TableTweens::Timeline _sequence;
    float _delay = 0;
    engine::SubscriptionSet _viewportEvents;
    int _slotShift = 0;        // 3 - size while the last cards are shown right-aligned
    std::vector<Take> _takes;  // takes not put back yet, newest last; cleared at every deal
    GameController* _gameController = nullptr;
};
