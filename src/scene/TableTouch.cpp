/*
 * Plays the table through gestures in window pixels and steps the runtime until the table is
 * still. World positions go through the table camera to become pixels, and a card is gripped where
 * it is visible. Waiting alternates a rest test with single frames, because the game only advances
 * when the runtime is stepped.
 */
#include "scene/TableTouch.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Gestures.h"
#include "engine/app/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "scene/TableBuilder.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/GameController.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "ui/state/GameManager.h"

// Both are kept by reference and must outlive this object.
TableTouch::TableTouch(engine::Runtime& runtime, const TableObjects& table)
    : _runtime(runtime), _table(table) {}

void TableTouch::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        _runtime.StepFrame();
}

engine::Vec2 TableTouch::ScreenOf(engine::Vec3 world) const {
    const engine::Vec3 px = _table.camera->WorldToScreen(world);
    return {px.x, px.y};
}

// A covered card is gripped half a strip below its top edge. With an offset of 4.8 the strip is
// 4.8 / 13 = 0.37, so for a height of 1.04 the point lies 0.52 - 0.185 = 0.335 above the centre.
engine::Vec3 CardGrabPoint(const Card& card, const TableSettings& settings) {
    const engine::Vec3 centre = card.transform().position();
    const Tableau* column = card.cardStatus == CardStatus::Tableau ? card.cardTableau : nullptr;
    if (!column || column->TopCard() == &card)
        return centre;
    const float step = column->cardPositionOffset() / 13.0f;
    return centre + engine::Vec3{0, settings.cardSize.y * 0.5f - step * 0.5f, 0};
}

engine::Vec3 TableTouch::GrabPoint(const Card& card) const {
    return CardGrabPoint(card, *_table.settings);
}

void TableTouch::Tap(engine::Vec2 px) {
    engine::Gestures(_runtime).Tap(px);
}

void TableTouch::Drag(engine::Vec2 from, engine::Vec2 to, float seconds) {
    engine::Gestures(_runtime).Drag(from, to, seconds);
}

void TableTouch::DragCardTo(const Card& card, engine::Vec3 world) {
    const engine::Vec3 grab = GrabPoint(card);
    // The grip's distance from the centre is added to the target too, so the centre, not the grip,
    // ends at `world`.
    Drag(ScreenOf(grab), ScreenOf(world + (grab - card.transform().position())));
}

bool TableTouch::AtRest() const {
    if (_table.gameController->IsDealing() || _table.stock->IsDrawAnimating())
        return false;
    // The deck keeps its cards from deal to deal: the ids are sorted again only when they change.
    _listedIds.clear();
    for (const Card* card : _table.cardManager->GetCards()) {
        if (card)
            _listedIds.push_back(card->object().id());
    }
    // Compared in the manager's order, before sorting, so an unchanged deck costs no sort.
    if (_listedIds != _sortedFrom) {
        _sortedFrom = _listedIds;
        _cardIds = _listedIds;
        std::sort(_cardIds.begin(), _cardIds.end());
    }
    return !_runtime.tweens().IsTweeningAny(_cardIds);
}

bool TableTouch::Settle(int maxFrames, bool playing) {
    int dealWait = 0;
    for (int i = 0; i < maxFrames; ++i) {
        if (AtRest() && (!playing || GameManager::CurrentGameState == GameState::Playing))
            return true;
        // A deal waiting for its proved shuffle waits on a worker thread, not on the table: those frames
        // do not count, however fast the frames run (the search itself is bounded).
        if (_table.gameController->IsDealPending() && ++dealWait < kMaxWorkerWaitFrames)
            --i;
        Step();
    }
    // The last step has not been judged inside the loop; with `maxFrames` 0 this is the only test.
    return AtRest() && (!playing || GameManager::CurrentGameState == GameState::Playing);
}
