#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "table/CardTypes.h"
#include "table/TableParameters.h"
#include "ui/viewport/ViewportHandler.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
class GameController;
class Card;
class Tableau;
class Foundation;

// Answers the hint button: finds a useful move in a fixed order of preference (a card home, a column
// run onto another column or a king into an empty one, the waste card onto the table) and shows it by
// shaking the card to move, or the stock pile to suggest a draw. It never makes the move.
class HintController : public engine::Component {
  public:
    engine::Event<> OnHintUsed;  // a hint was shown
    GameController* gameController = nullptr;
    engine::Button* hintButton = nullptr;
    float duration = 0;  // seconds of shaking
    engine::Vec3 strength;
    float randomness = 0;  // degrees
    std::int32_t vibrato = 0;
    SoundClip hintSFX;
    ViewportHandler* viewport = nullptr;  // its orientation change ends a shake; the instance when unset

    // What a hint of the scene's own did (the hints of a winning line).
    enum class SmartHint {
        Classic,  // none of its own: the classic hint follows
        Shown,    // it has shown one
        Pending,  // its answer is not there yet: it is asked again, every frame and on UpdatePendingHint
        Dropped,  // the pending hint is given up (the table changed under it): nothing follows
    };
    // Asked first by ShowHint (`first` true) and again while it answers Pending (`first` false).
    std::function<SmartHint(bool first)> smartHint;

    void ShowHint();
    // A hint waits for its answer: nothing shakes yet.
    bool IsHintPending() const { return _hintPending; }
    // Asks the pending hint again (called every frame, and by the scene the moment an answer arrives so
    // that the hint shows in that frame).
    void UpdatePendingHint();
    void StopHint();
    void DoHint(Card* card);
    void DoHint(engine::SceneObject& targetTransform);
    static bool IsGoodMove(const Card* bottom, const Card* top);

    // What the running shake moves: the hinted card, the stock pile, or null when nothing shakes.
    engine::SceneObject* hintTarget() const;
    Card* hintCard() const;
    bool IsStockHinted() const;

    void OnStart() override;
    void OnUpdate() override;

  private:
    // Where a card lies on the table; a shaken card whose place changes is no longer the shake's.
    struct CardPlace {
        CardStatus status = CardStatus::Deck;
        const Tableau* column = nullptr;
        int index = 0;
        const Foundation* foundation = nullptr;
        int wasteSlot = -1;
        bool operator==(const CardPlace&) const = default;
    };
    CardPlace PlaceOf(const Card* card) const;

    void ClassicHint();
    bool FoundationHint();
    bool TableauHint(const Card* bottom) const;
    Card* WasteTop() const;
    engine::SceneObject* StockPileObject() const;

    engine::Tween _hintTween;
    engine::SceneObject* _hintLastTransform = nullptr;
    engine::Vec3 _hintLastPos;
    Card* _hintCard = nullptr;
    CardPlace _hintCardPlace;
    bool _hintPending = false;
    engine::SubscriptionSet _subscriptions;
};
