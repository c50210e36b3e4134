/*
 * Keeps a position measured in pages and turns it into the offset of the content rect. A drag
 * moves the position directly and tracks a velocity; its end picks a page and hands it to
 * GoToPage, which only sets the target. OnUpdate then eases towards that target, and Layout writes
 * the rects when the position, width or page count has changed.
 */
#include "engine/ui/PagedScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {
constexpr float kArrived = 0.001f;  // pages
}

UiRect* PagedScrollView::View() const {
    return viewport ? viewport : object().GetComponent<UiRect>();
}

int PagedScrollView::pageCount() const {
    return content ? static_cast<int>(content->transform().children().size()) : 0;
}

void PagedScrollView::OnStart() {
    Layout();
}

void PagedScrollView::Layout() {
    if (!content)
        return;
    // The content covers the view and is shifted by the position; page i takes the i-th view width.
    const UiRect* view = View();
    const float width = view ? view->size().x : 0;
    const std::size_t pages = content->transform().children().size();
    // The stored position starts at -1, which the position never takes, so the first call with
    // content lays out.
    if (_position == _laidPosition && width == _laidWidth && pages == _laidPages)
        return;
    _laidPosition = _position;
    _laidWidth = width;
    _laidPages = pages;
    content->SetAnchors({0, 0}, {1, 1});
    content->SetOffsets({-_position * width, 0}, {-_position * width, 0});
    int i = 0;
    for (Transform* child : content->transform().children()) {
        if (auto* page = child->object().GetComponent<UiRect>()) {
            // Anchors past 1 put page i exactly i content widths to the right: page 2 spans 2 to
            // 3.
            page->SetAnchors({static_cast<float>(i), 0}, {static_cast<float>(i + 1), 1});
            page->SetOffsets({0, 0}, {0, 0});
        }
        // A child without a UiRect still takes up a slot, in step with pageCount.
        ++i;
    }
}

void PagedScrollView::GoToPage(int page) {
    const int count = pageCount();
    if (count <= 0)
        return;
    _target = std::clamp(page, 0, count - 1);
    _moving = true;
}

void PagedScrollView::OnBeginDrag(const PointerEvent&) {
    _dragging = true;
    _moving = false;
    _dragStart = _position;
    _velocity = 0;
}

void PagedScrollView::OnDrag(const PointerEvent& e) {
    const UiRect* view = View();
    if (!_dragging || !view)
        return;
    const float widthPx = view->ScreenRect().w;
    if (widthPx <= 0)
        return;
    const float last = std::max(0, pageCount() - 1);
    const float before = _position;
    // Pixels over the view's pixel width give pages: a drag of -80 on 400 moves 0.2 forward.
    _position = std::clamp(_position - e.delta.x / widthPx, 0.0f, last);
    const float dt = scene().time().unscaledDeltaTime();
    // Smooths the velocity by frame time: a 0.02 s frame takes a fifth of the difference, one of
    // 0.1 s or more all of it.
    if (dt > 0)
        _velocity += ((_position - before) / dt - _velocity) * std::min(1.0f, dt * 10);
    Layout();
}

void PagedScrollView::OnEndDrag(const PointerEvent&) {
    if (!_dragging)
        return;
    _dragging = false;
    // A drag that interrupts an easing at 1.6 counts from page 2, the nearest.
    const int start = static_cast<int>(std::lround(_dragStart));
    const float moved = _position - static_cast<float>(start);
    int page = start;
    if (moved > swipeThreshold || _velocity > flickSpeed)
        page = start + 1;
    else if (moved < -swipeThreshold || _velocity < -flickSpeed)
        page = start - 1;
    // GoToPage clamps, so a swipe past either end settles on the end page.
    GoToPage(page);
}

void PagedScrollView::OnUpdate() {
    if (_moving && !_dragging) {
        const float dt = scene().time().deltaTime();
        // Capped at 1 so a long frame lands on the target instead of overshooting.
        const float step = std::min(1.0f, transitionSpeed * dt);
        _position += (static_cast<float>(_target) - _position) * step;
        if (std::abs(_position - static_cast<float>(_target)) < kArrived) {
            _position = static_cast<float>(_target);
            // Cleared before the event, so a GoToPage called by a listener stays in effect.
            _moving = false;
            Layout();
            OnPageChangeEnded.Invoke(_target);
            return;
        }
    }
    Layout();
}

}  // namespace engine
