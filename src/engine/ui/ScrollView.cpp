#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {
constexpr float kStopSpeed = 1;  // UI units per second: a fling slower than this stops
}

UiRect* ScrollView::View() const {
    return viewport ? viewport : object().GetComponent<UiRect>();
}

void ScrollView::PrepareContent() {
    if (!content)
        return;
    // Hang from the top left of the view, keeping the content's height; a list that only scrolls
    // vertically takes the view's width.
    const Vec2 size = content->size();
    content->SetPivot({0, 1});
    if (!horizontal) {
        content->SetAnchors({0, 1}, {1, 1});
        content->SetOffsets({0, -size.y}, {0, 0});
    } else {
        content->SetAnchors({0, 1}, {0, 1});
        content->SetOffsets({0, -size.y}, {size.x, 0});
    }
}

void ScrollView::OnStart() {
    PrepareContent();
    NotifyIfChanged();
}

Vec2 ScrollView::Offset() const {
    if (!content)
        return {0, 0};
    // Top-left corner of the content relative to its anchors at the view's top left.
    return {-content->offsetMin().x, content->offsetMax().y};
}

void ScrollView::SetOffset(Vec2 offset) {
    if (!content)
        return;
    // Both edges move together, so the size (or a stretched width) stays.
    const Vec2 shift{-offset.x - content->offsetMin().x, offset.y - content->offsetMax().y};
    content->SetOffsets(content->offsetMin() + shift, content->offsetMax() + shift);
}

Vec2 ScrollView::ScrollRange() const {
    const UiRect* view = View();
    if (!content || !view)
        return {0, 0};
    const Vec2 contentSize = content->size();
    const Vec2 viewSize = view->size();
    return {horizontal ? std::max(0.0f, contentSize.x - viewSize.x) : 0,
            vertical ? std::max(0.0f, contentSize.y - viewSize.y) : 0};
}

Vec2 ScrollView::Clamp(Vec2 offset) const {
    return ClampTo(offset, ScrollRange());
}

Vec2 ScrollView::ClampTo(Vec2 offset, Vec2 range) {
    return {std::clamp(offset.x, 0.0f, range.x), std::clamp(offset.y, 0.0f, range.y)};
}

Vec2 ScrollView::normalizedPosition() const {
    return NormalizedAt(ScrollRange());
}

Vec2 ScrollView::NormalizedAt(Vec2 range) const {
    const Vec2 offset = Offset();
    return {range.x > 0 ? std::clamp(offset.x / range.x, 0.0f, 1.0f) : 0.0f,
            range.y > 0 ? std::clamp(1.0f - offset.y / range.y, 0.0f, 1.0f) : 1.0f};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    const Vec2 range = ScrollRange();
    const Vec2 p{std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
    _velocity = {0, 0};
    SetOffset({range.x * p.x, range.y * (1 - p.y)});
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollView::OnInitializePotentialDrag(const PointerEvent&) {
    _velocity = {0, 0};  // a touch catches a running fling
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    ScrollBeginDrag();
}
void ScrollView::OnDrag(const PointerEvent& e) {
    ScrollDrag(e);
}
void ScrollView::OnEndDrag(const PointerEvent&) {
    ScrollEndDrag();
}

void ScrollView::ScrollBeginDrag() {
    _dragging = true;
    _velocity = {0, 0};
}

void ScrollView::ScrollDrag(const PointerEvent& e) {
    const UiRect* view = View();
    if (!_dragging || !view || !content)
        return;
    const Vec2 scale = view->ResolveSpace().scale;
    if (scale.x == 0 || scale.y == 0)
        return;
    // Window pixels are y down: a finger moving up (negative delta) pushes the content up.
    const Vec2 move{horizontal ? -e.delta.x / std::abs(scale.x) : 0,
                    vertical ? -e.delta.y / std::abs(scale.y) : 0};
    const Vec2 before = Offset();
    SetOffset(Clamp(before + move));
    const float dt = scene().time().unscaledDeltaTime();
    if (dt > 0) {
        const Vec2 frameVelocity = (Offset() - before) * (1 / dt);
        const float blend = std::min(1.0f, dt * 10);
        _velocity = _velocity + (frameVelocity - _velocity) * blend;
    }
}

void ScrollView::ScrollEndDrag() {
    _dragging = false;
    if (!inertia)
        _velocity = {0, 0};
}

// The scroll range is worked out once for the frame, and again only after the content moved.
void ScrollView::OnUpdate() {
    if (!content)
        return;
    const float dt = scene().time().unscaledDeltaTime();
    Vec2 range = ScrollRange();
    if (!_dragging) {
        const Vec2 offset = Offset();
        Vec2 next = offset;
        if (inertia && (_velocity.x != 0 || _velocity.y != 0) && dt > 0) {
            next = offset + _velocity * dt;
            const float keep = std::pow(decelerationRate, dt);
            _velocity = _velocity * keep;
            if (std::abs(_velocity.x) < kStopSpeed)
                _velocity.x = 0;
            if (std::abs(_velocity.y) < kStopSpeed)
                _velocity.y = 0;
        }
        const Vec2 clamped = ClampTo(next, range);
        // An end stops the fling on that axis.
        if (clamped.x != next.x)
            _velocity.x = 0;
        if (clamped.y != next.y)
            _velocity.y = 0;
        if (clamped.x != offset.x || clamped.y != offset.y) {
            SetOffset(clamped);
            range = ScrollRange();
        }
    }
    NotifyAt(range);
}

void ScrollView::NotifyIfChanged() {
    NotifyAt(ScrollRange());
}

void ScrollView::NotifyAt(Vec2 range) {
    const Vec2 now = NormalizedAt(range);
    if (_notified && now.x == _lastNotified.x && now.y == _lastNotified.y)
        return;
    const bool first = !_notified;
    _notified = true;
    _lastNotified = now;
    if (!first)
        onValueChanged.Invoke(now);
}

}  // namespace engine
