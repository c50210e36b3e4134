#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Runtime;
}
struct TableObjects;
struct TableSettings;
class Card;

// Where a player takes hold of a card: its centre, or for a card covered in its column the middle of
// the strip that stays visible above the next card.
engine::Vec3 CardGrabPoint(const Card& card, const TableSettings& settings);

// A player's hand on the table: gestures in window pixels through the runtime's real input path, one
// frame per step, and the patience to wait until nothing on the table moves any more.
class TableTouch {
  public:
    static constexpr float kDragSeconds = 0.3f;  // longer than a tap, so the drop is judged

    TableTouch(engine::Runtime& runtime, const TableObjects& table);

    void Step(int frames = 1);
    engine::Runtime& runtime() { return _runtime; }
    engine::Vec2 ScreenOf(engine::Vec3 world) const;
    // CardGrabPoint with the table's settings.
    engine::Vec3 GrabPoint(const Card& card) const;

    void Tap(engine::Vec2 px);
    // Press, a move every frame along the line for `seconds`, release.
    void Drag(engine::Vec2 from, engine::Vec2 to, float seconds = kDragSeconds);
    // Picks the card up where it shows and drops it with its centre at `world`.
    void DragCardTo(const Card& card, engine::Vec3 world);

    // Nothing on the table moves: no deal, no draw animation, no card flying or turning.
    bool AtRest() const;
    // Steps frames until the table is at rest (and, with `playing`, the game state is Playing); false
    // when that has not happened within `maxFrames`, not counting the frames a deal waits for its
    // shuffle (up to kMaxWorkerWaitFrames).
    bool Settle(int maxFrames, bool playing = true);
    static constexpr int kMaxWorkerWaitFrames = 1'000'000;

  private:
    engine::Runtime& _runtime;
    const TableObjects& _table;
    // AtRest's: the cards' ids in the manager's order, the list last sorted, and the sorted ids.
    mutable std::vector<engine::ObjectId> _listedIds;
    mutable std::vector<engine::ObjectId> _sortedFrom;
    mutable std::vector<engine::ObjectId> _cardIds;
};
