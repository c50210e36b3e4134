/*
 * Decides once per drag, in OnBeginDrag, whether this view scrolls or the enclosing handlers take
 * over; routeToParent carries that choice through OnDrag to OnEndDrag.
 */
#include "ui/helpers/NestedScrollView.h"

#include <cmath>

#include "engine/core/SceneObject.h"

// The list is built on the first call and holds raw pointers, nearest object first, so the
// handlers above must stay in place while this view is used.
const std::vector<engine::Component*>& NestedScrollView::Parents() {
    if (!_cached) {
        _cached = true;
        for (engine::SceneObject* o = object().parent(); o; o = o->parent()) {
            for (const auto& c : o->components()) {
                if (c->HandlesDrag())
                    _cachedComponents.push_back(c.get());
            }
        }
    }
    return _cachedComponents;
}

void NestedScrollView::OnInitializePotentialDrag(const engine::PointerEvent& e) {
    ToParents([&](engine::Component& c) { c.OnInitializePotentialDrag(e); });
    ScrollView::OnInitializePotentialDrag(e);
}

void NestedScrollView::OnBeginDrag(const engine::PointerEvent& e) {
    const engine::Vec2 moved = e.position - e.pressPosition;
    const float ax = std::abs(moved.x), ay = std::abs(moved.y);
    // With only vertical scrolling, a move of (30, 10) goes to the parents and (10, 30) scrolls
    // here; equal distances also stay here.
    routeToParent = (!horizontal && ax > ay) || (!vertical && ax < ay);
    if (routeToParent)
        ToParents([&](engine::Component& c) { c.OnBeginDrag(e); });
    else
        ScrollBeginDrag();
}

void NestedScrollView::OnDrag(const engine::PointerEvent& e) {
    if (routeToParent)
        ToParents([&](engine::Component& c) { c.OnDrag(e); });
    else
        ScrollDrag(e);
}

void NestedScrollView::OnEndDrag(const engine::PointerEvent& e) {
    if (routeToParent)
        ToParents([&](engine::Component& c) { c.OnEndDrag(e); });
    else
        ScrollEndDrag();
    // Cleared last, because the branch above still needs the choice.
    routeToParent = false;
}
