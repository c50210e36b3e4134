// The input half of Card: press, drag, release, double click, the carried run and the contacts that
// tell the game controller what the dragged card touches.
#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/TriggerArea.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/SpriteLayers.h"
#include "table/Stock.h"
#include "table/TableParameters.h"
#include "table/TableTweens.h"
#include "table/Tableau.h"

namespace {
engine::Camera* MainCamera(engine::Scene& scene) {
    engine::RenderSystem* render = scene.GetSystem<engine::RenderSystem>();
    return render ? render->mainCamera() : nullptr;
}

// Keeps one entry per object, so a card touched twice is not returned twice by GetCollidedCards.
void AddOnce(std::vector<engine::SceneObject*>& list, engine::SceneObject* o) {
    if (std::find(list.begin(), list.end(), o) == list.end())
        list.push_back(o);
}
}  // namespace

float Card::Now() const {
    return static_cast<float>(scene().time().time());
}

// Uses the depth saved in screenPoint.z, so the finger is projected onto the plane where the card
// lay when pressed. OnPointerDown must set screenPoint before calling this. Without a camera it
// returns false and leaves `world` unchanged.
bool Card::WorldPointOfFinger(engine::Vec2 fingerPx, engine::Vec3& world) const {
    engine::Camera* camera = MainCamera(scene());
    if (!camera)
        return false;
    world = camera->ScreenToWorld({fingerPx.x, fingerPx.y, screenPoint.z});
    return true;
}

void Card::StartDrag() {
    // The whole run from this card upwards is lifted, stopping at the first closed card. Each card
    // saves its own start position, which RestorePosition falls back on when the card belongs to
    // no pile.
    for (Card* c = this; c && c->isOpen; c = c->cardOnTop) {
        c->_dragStarted = true;
        c->_dragStartPos = c->transform().position();
        c->SetSortingLayer(SpriteLayers::CardOverlayLayer);
    }
}

void Card::StopDrag() {
    // Stops at the first card not being dragged, so calling it again after the drag has ended does
    // nothing.
    for (Card* c = this; c && c->_dragStarted; c = c->cardOnTop) {
        c->_dragStarted = false;
        c->SetSortingLayer(SpriteLayers::CardLayer);
    }
}

// Sends this card and those on top of it back to where their status says they belong. Without
// animation the owning pile lays out its cards again; with animation each card gets its own flight
// to a computed place.
void Card::RestorePosition(bool animate) {
    for (Card* c = this; c; c = c->cardOnTop) {
        if (!animate) {
            if (c->cardStatus == CardStatus::Foundation && c->cardFoundation) {
                c->cardFoundation->RepositionCards();
            } else if (c->cardStatus == CardStatus::Stock && c->cardStock) {
                c->cardStock->RepostionCards();
            } else if (c->cardStatus == CardStatus::Tableau && c->cardTableau) {
                c->cardTableau->RepositionCards();
            } else {
                c->transform().SetPosition(c->_dragStartPos);
            }
            continue;
        }
        engine::Vec3 target = c->_dragStartPos;
        if (c->cardStatus == CardStatus::Foundation && c->cardFoundation) {
            const engine::Vec3 p = c->cardFoundation->transform().position();
            // Depth follows the pile's count: with 5 cards the target z is -5, and lower z is
            // nearer the viewer.
            target = {p.x, p.y, -static_cast<float>(c->cardFoundation->Count())};
        } else if (c->cardStatus == CardStatus::Stock && c->cardStock) {
            target = c->cardStock->GetCardPosition();
        } else if (c->cardStatus == CardStatus::Tableau && c->cardTableau) {
            target = c->cardTableau->GetCardPostion(c->tableauIndex);
        }
        // The card flies above the resting cards and drops to the normal layer on landing. The
        // callback looks it up by id, since the object may be destroyed during the flight.
        c->SetSortingLayer(SpriteLayers::CardOverlayLayer);
        engine::Scene* scene = &c->scene();
        const engine::ObjectId id = c->object().id();
        const float duration = c->cardParams ? c->cardParams->restoreDuration : 0;
        const engine::Ease ease = c->cardParams ? c->cardParams->restoreEase : engine::Ease::Linear;
        const float overshoot = c->cardParams ? c->cardParams->restoreOvershoot : engine::kDefaultOvershoot;
        TableTweens::Move(c->object(), target, duration, ease, overshoot, [scene, id] {
            engine::SceneObject* o = scene->FindById(id);
            if (Card* landed = o ? o->GetComponent<Card>() : nullptr)
                landed->SetSortingLayer(SpriteLayers::CardLayer);
        });
    }
}

// Called on the card above the one held by the finger. It walks upwards, so each card aims at a
// position its lower neighbour has already taken in this same call. With t below 1 a card covers
// only that share of the way per call and trails behind; with t = 1 it sticks.
void Card::FollowBottomCard() {
    const float t = engine::Clamp01(cardParams ? cardParams->lerpTValue : 1.0f);
    const float gap = cardParams ? cardParams->cardDragOffset : 0.6f;
    for (Card* c = this; c && c->cardBelow; c = c->cardOnTop) {
        const engine::Vec3 below = c->cardBelow->transform().position();
        // Normally 1 for neighbours. With a gap of 0.6 and the lower card at (2, 3, -5), the
        // target is (2, 2.4, -6).
        const float steps = static_cast<float>(c->tableauIndex - c->cardBelow->tableauIndex);
        // One unit nearer the viewer per step, so the carried cards keep lying on top of each other.
        const engine::Vec3 target{below.x, below.y - gap * steps, below.z - steps};
        const engine::Vec3 current = c->transform().position();
        c->transform().SetPosition(current + (target - current) * t);
    }
}

// Returns the touched cards that are open and have nothing on top, then empties the contact list,
// so a second call finds nothing until new contacts arrive.
std::vector<Card*> Card::GetCollidedCards() {
    std::vector<Card*> result;
    for (engine::SceneObject* o : _cards) {
        if (!o || o->destroyPending())
            continue;
        Card* c = o->GetComponent<Card>();
        if (c && c->isOpen && !c->cardOnTop)
            result.push_back(c);
    }
    _cards.clear();
    return result;
}

// Only a touched foundation of the card's own suit is returned. A match uses up the contacts;
// without one the list stays as it is.
Foundation* Card::GetFoundation() {
    for (engine::SceneObject* o : _foundations) {
        Foundation* f = o ? o->GetComponent<Foundation>() : nullptr;
        if (f && f->suit == suit) {
            _foundations.clear();
            return f;
        }
    }
    return nullptr;
}

// Squared distances are enough to compare, and on a tie the earlier contact wins. The list passed
// in is emptied, so GetTableau answers once per set of contacts.
engine::SceneObject* Card::GetClosestObject(std::vector<engine::SceneObject*>& list) {
    engine::SceneObject* best = nullptr;
    float bestDistance = 0;
    const engine::Vec3 here = transform().position();
    for (engine::SceneObject* o : list) {
        if (!o)
            continue;
        const float d = (o->transform().position() - here).SqrMagnitude();
        if (!best || d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    list.clear();
    return best;
}

void Card::OnPointerDown(const engine::PointerEvent& e) {
    if (!isOpen)
        return;
    singleClickStart = Now();
    StartDrag();
    if (gameController)
        gameController->dragCard = this;
    const engine::Vec3 position = transform().position();
    if (engine::Camera* camera = MainCamera(scene())) {
        // Must precede WorldPointOfFinger, which reads its depth from screenPoint.
        screenPoint = camera->WorldToScreen(position);
        engine::Vec3 finger;
        WorldPointOfFinger(e.position, finger);
        // Keeps the card from jumping to the finger: pressed at x = 1.0 with the card at 1.3, the
        // offset is 0.3, and a finger at 4.0 puts the card at 4.3.
        offset = position - finger;
    }
}

void Card::OnMouseDrag() {
    if (!_dragStarted || !isOpen)
        return;
    engine::InputSystem* input = scene().GetSystem<engine::InputSystem>();
    engine::Vec3 finger;
    if (!input || !WorldPointOfFinger(input->pointerPosition(), finger))
        return;
    transform().SetPosition(finger + offset);
    if (cardOnTop)
        cardOnTop->FollowBottomCard();
}

void Card::OnPointerUp(const engine::PointerEvent& /*e*/) {
    // Also ends here after a double click: OnMouseDown has already stopped the drag, so the
    // release neither drops nor restores the card.
    if (!_dragStarted || !isOpen)
        return;
    const float elapsed = Now() - singleClickStart;
    StopDrag();
    // A press held longer than ClickThreshold is treated as a drop and left to the controller; a
    // shorter one is a tap, and the card snaps back.
    if (elapsed > ClickThreshold) {
        if (gameController)
            gameController->CardDragStopped();
    } else {
        RestorePosition(false);
    }
}

void Card::OnMouseDown() {
    if (!isOpen)
        return;
    const float now = Now();
    _clicked += 1;
    if (_clicked == 1)
        _clicktime = now;
    const float delay = cardParams ? cardParams->DoubleClickDelay() : 0;
    // The time runs from the first press of the count. With a delay of 0.3, presses at 10.0 and
    // 10.2 make a double click. Without parameters the delay is 0 and the test cannot succeed.
    if (_clicked > 1 && now - _clicktime < delay) {
        _clicked = 0;
        _clicktime = 0;
        StopDrag();  // cancels the drag begun by the same press
        if (gameController)
            gameController->DoubleClick(this);
        return;
    }
    if (_clicked > 2 || now - _clicktime > 1.0f)
        _clicked = 0;
}

void Card::OnAreaEnter(engine::TriggerArea& other) {
    if (!_dragStarted)
        return;
    engine::SceneObject* o = &other.object();
    const int layer = o->layer();
    if (layer == GameLayers::CardLayer) {
        Card* c = o->GetComponent<Card>();
        if (!c || c == this || !c->isOpen)
            return;
        // This also leaves out the cards carried along in the run, as long as they share this
        // card's column.
        if (cardStatus == CardStatus::Tableau && c->cardStatus == CardStatus::Tableau && cardTableau &&
            cardTableau == c->cardTableau) {
            return;  // a card cannot be dropped on its own column
        }
        AddOnce(_cards, o);
    } else if (layer == GameLayers::FoundationLayer) {
        AddOnce(_foundations, o);
    } else if (layer == GameLayers::TableauLayer) {
        AddOnce(_tableau, o);
    }
}

// Unlike entering, leaving is handled even when no drag is on, so a contact that ends after the
// release does not linger in the lists.
void Card::OnAreaLeave(engine::TriggerArea& other) {
    engine::SceneObject* o = &other.object();
    const int layer = o->layer();
    std::vector<engine::SceneObject*>* list = layer == GameLayers::CardLayer         ? &_cards
                                              : layer == GameLayers::FoundationLayer ? &_foundations
                                              : layer == GameLayers::TableauLayer    ? &_tableau
                                                                                     : nullptr;
    if (list)
        std::erase(*list, o);
}
