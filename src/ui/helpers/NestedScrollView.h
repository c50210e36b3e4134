#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

// A scroll view inside other scroll views (a vertical list on a page of the horizontal pager). A drag
// that starts across the directions this view can scroll belongs to the views around it: it is handed,
// begin, drag and end, to every drag-handling component of the objects above this one up to the root,
// and this view stays still. Any other drag scrolls this view. The potential-drag notice of a press
// goes to both.
class NestedScrollView : public engine::ScrollView {
  public:
    bool routeToParent = false;  // the current drag belongs to the enclosing views

    void OnInitializePotentialDrag(const engine::PointerEvent& e) override;
    void OnBeginDrag(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override;

  private:
    // The drag handlers of the enclosing objects, gathered once.
    const std::vector<engine::Component*>& Parents();
    template <class Fn>
    void ToParents(Fn&& fn) {
        for (engine::Component* c : Parents()) {
            if (c->isActiveAndEnabled())
                fn(*c);
        }
    }

    std::vector<engine::Component*> _cachedComponents;
    bool _cached = false;
};
