#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

class Body2D;
class TriggerArea;

// Steps the bodies and finds trigger contacts (FramePhase::Physics).
//
// Every step: bodies move first, then the overlapping pairs among the registered areas are found with
// a sort-and-sweep on x and compared with the previous step's contacts; new pairs get OnAreaEnter and
// ended pairs OnAreaLeave, on the active components of both objects (first the lower-id area's object).
// An area that is disabled or whose object goes inactive leaves its contacts on the next step; when an
// object is destroyed its contacts end at once (the other side hears OnAreaLeave before the memory is
// freed). Touching boxes (shared edge) count as overlapping.
class PhysicsWorld : public SceneSystem {
  public:
    Vec2 gravity{0, -9.81f};

    PhysicsWorld();

    void Step(Scene& scene) override;
    void OnObjectDestroyed(SceneObject& object) override;

    // Areas whose box contains the point (world units), in no particular order; only areas on layers
    // in layerMask.
    std::vector<TriggerArea*> OverlapPoint(Vec2 world,
                                           std::uint32_t layerMask = PhysicsLayers::kAllLayers) const;
    void OverlapPoint(Vec2 world, std::vector<TriggerArea*>& out,
                      std::uint32_t layerMask = PhysicsLayers::kAllLayers) const;

    // Whether areas on layers a and b report contacts with each other (all pairs do by default).
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Components register themselves while they are active and enabled.
    void RegisterArea(TriggerArea& area);
    void UnregisterArea(TriggerArea& area);
    void RegisterBody(Body2D& body);
    void UnregisterBody(Body2D& body);

    // True when the two areas are in contact as of the last step.
    bool InContact(const TriggerArea& a, const TriggerArea& b) const;
    std::size_t contactCount() const { return _contacts.size(); }
    const std::vector<TriggerArea*>& areas() const { return _areas; }

  private:
    struct Contact {
        std::uint32_t lo, hi;  // physics ids, lo < hi; the vector is sorted by (lo, hi)
        TriggerArea* a;        // the area with id lo
        TriggerArea* b;        // the area with id hi
        bool operator<(const Contact& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    };
    struct Box {
        float minX, maxX, minY, maxY;
        TriggerArea* area;
        std::uint32_t id;      // the area's physics id
        int layer;             // its object's layer
        bool changed = false;  // SearchChanged: moved, appeared or switched since the last search
        // Same place, same area, same layer: the box meets exactly what it met before.
        bool SameAs(const Box& o) const {
            return minX == o.minX && maxX == o.maxX && minY == o.minY && maxY == o.maxY && id == o.id &&
                   layer == o.layer;
        }
    };
    enum class EventKind : std::uint8_t { Enter, Leave };
    struct PendingEvent {
        EventKind kind;
        TriggerArea* a;
        TriggerArea* b;
    };

    void StepBodies(float dt);
    void FindContacts();
    // The contacts of this step into _next, sorted: by a sweep over every box, or from the last
    // step's contacts with only the pairs of the areas that moved, appeared or went searched again.
    void SearchAll();
    enum class Search : std::uint8_t {
        NotWorthIt,  // nothing made: the sweep over everything is due
        Unchanged,   // the contacts are the same as before
        Changed,     // the contacts are in _next, their events in _events
    };
    // The boxes before `from` are known to be the same as the last search's.
    Search SearchChanged(std::size_t from);
    // Events for the difference between _contacts and _next, delivered; _next becomes the contacts.
    void DiffAndDeliver();
    // The events for the difference between two sorted lists of contacts into _events.
    void QueueDifference(const std::vector<Contact>& before, const std::vector<Contact>& after);
    void DeliverEvents();
    void Deliver(std::size_t eventIndex);

    std::vector<TriggerArea*> _areas;
    std::vector<Body2D*> _bodies;
    // Reused every step so the step allocates nothing once warm.
    std::vector<Box> _boxes;
    // The box of an area as this step sees it.
    Box BoxOf(TriggerArea& area) const;
    // Fills _boxes for this step; false when every box is the same as in the last search (nothing
    // moved, was added, removed or switched), which leaves _boxes as it is. `firstChanged` is the first
    // place where this step's boxes and the last search's differ.
    bool CollectBoxes(std::size_t& firstChanged);
    // The boxes of the last full pass, in area order. A step whose boxes are the same (nothing moved,
    // was added, removed or switched) has the same contacts and skips the search.
    std::vector<Box> _searchedBoxes;
    bool _mustSearch = true;  // layer rules or contacts changed outside a search
    std::vector<Contact> _contacts;
    std::vector<Contact> _next;
    // SearchChanged: its number (the areas changed in it carry it), how many boxes changed, new or
    // gone, and the places of the changed and new ones in _boxes.
    std::uint64_t _searchNumber = 0;
    std::size_t _changedCount = 0;
    std::vector<std::size_t> _changedBoxes;
    std::vector<Contact> _found;  // SearchChanged: their pairs now
    std::vector<Contact> _lost;   // SearchChanged: their pairs before
    std::vector<PendingEvent> _events;
    std::uint32_t _nextId = 0;
    std::uint32_t _collisionMatrix[PhysicsLayers::kMaxLayers];  // row a: mask of layers a meets
};

}  // namespace engine
