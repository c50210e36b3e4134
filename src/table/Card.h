#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "table/CardTypes.h"

namespace engine {
class SpriteRenderer;
class TriggerArea;
class SceneObject;
}  // namespace engine

struct CardParameters;
class Tableau;
class Foundation;
class Stock;
class GameController;

// One playing card on the table. The 52 card objects are created once and reused for every deal.
// Card.cpp holds the game data half, CardInput.cpp the touch and contact half.
class Card : public engine::Component {
  public:
    // --- game data ---
    Suit suit = Suit::Spades;
    Card* cardOnTop = nullptr;  // open card lying directly on this one in a column run
    Card* cardBelow = nullptr;  // mirror of cardOnTop
    std::int32_t number = 0;    // 0 ace .. 12 king
    bool isOpen = false;        // face up and playable
    bool wasClosed = false;     // turned up by the last move that uncovered it
    CardStatus cardStatus = CardStatus::Deck;
    Tableau* cardTableau = nullptr;
    std::int32_t tableauIndex = 0;
    Foundation* cardFoundation = nullptr;
    Stock* cardStock = nullptr;
    GameController* gameController = nullptr;
    const CardParameters* cardParams = nullptr;
    engine::SpriteRenderer* cardPicture = nullptr;
    engine::SpriteRef backSprite;
    engine::SpriteRef cardSprite;
    engine::TriggerArea* cardTrigger = nullptr;

    void InitCard(Suit newSuit, int cardNumber, GameController* gc);
    void Open(bool animate, bool playSound);
    void Close();
    void ResetCardData();
    void ResetCard();
    void SetCardActive(bool isActive);
    void SetSortingOrder(int sortingOrder);
    SuitColor GetCardColor() const { return IsRed() ? SuitColor::Red : SuitColor::Black; }
    bool IsRed() const { return IsRedSuit(suit); }
    // Shows the face or the back without changing isOpen.
    void ShowFace();
    void ShowBack();
    void SetSortingLayer(int layerId);

    // --- input ---
    static constexpr float ClickThreshold = 0.2f;

    void StartDrag();
    void StopDrag();
    void RestorePosition(bool animate);
    void FollowBottomCard();
    std::vector<Card*> GetCollidedCards();
    Foundation* GetFoundation();
    engine::SceneObject* GetClosestObject(std::vector<engine::SceneObject*>& list);
    engine::SceneObject* GetTableau() { return GetClosestObject(_tableau); }

    bool dragStarted() const { return _dragStarted; }
    const std::vector<engine::SceneObject*>& touchedCards() const { return _cards; }
    const std::vector<engine::SceneObject*>& touchedFoundations() const { return _foundations; }
    const std::vector<engine::SceneObject*>& touchedTableau() const { return _tableau; }

    float singleClickStart = 0;
    engine::Vec3 screenPoint;
    engine::Vec3 offset;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnAreaEnter(engine::TriggerArea& other) override;
    void OnAreaLeave(engine::TriggerArea& other) override;

  private:
    float Now() const;
    bool WorldPointOfFinger(engine::Vec2 fingerPx, engine::Vec3& world) const;

    bool _dragStarted = false;
    engine::Vec3 _dragStartPos;
    std::vector<engine::SceneObject*> _foundations;
    std::vector<engine::SceneObject*> _cards;
    std::vector<engine::SceneObject*> _tableau;
    float _clicked = 0;
    float _clicktime = 0;
};
