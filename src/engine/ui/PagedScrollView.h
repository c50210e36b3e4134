#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class UiRect;

// A horizontal pager: the children of `content` are pages, each as large as the viewport (the view's
// own rect when unset), side by side from the left. A horizontal drag moves them with the finger; at
// the release the pager settles on the page the drag went towards (a swipe of swipeThreshold of a page
// width or a quick flick turns one page) or back on the one it left. GoToPage moves there. Each move
// eases in: every frame the position closes transitionSpeed * dt of the remaining way (all of it at
// speeds of 60 and more per second at 60 frames per second), and when it arrives OnPageChangeEnded
// carries the page. Put a RectMask on the viewport to clip it.
class PagedScrollView : public Component {
  public:
    UiRect* content = nullptr;
    UiRect* viewport = nullptr;
    float transitionSpeed = 10;
    float swipeThreshold = 0.15f;  // fraction of a page
    float flickSpeed = 1.2f;       // pages per second at the release that turn a page

    Event<int> OnPageChangeEnded;

    int pageCount() const;
    // The page the pager shows or is moving to.
    int currentPage() const { return _target; }
    // The position in pages (0 the first page; fractional while moving).
    float position() const { return _position; }
    bool isMoving() const { return _moving; }
    bool isDragging() const { return _dragging; }

    void GoToPage(int page);

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    UiRect* View() const;
    void Layout();

    float _position = 0;
    int _target = 0;
    bool _moving = false;
    bool _dragging = false;
    float _dragStart = 0;
    float _velocity = 0;       // pages per second while dragging
    float _laidPosition = -1;  // what the pages were last laid out for
    float _laidWidth = -1;
    std::size_t _laidPages = 0;
};

}  // namespace engine
