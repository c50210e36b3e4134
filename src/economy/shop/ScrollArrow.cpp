/*
 * Turns a list's scroll position into the direction of an arrow, and a press of the arrow into a
 * jump. Scroll events enter through PositionChanged, which hands them to the virtual
 * OnPositionChanged at once or leaves the latest for OnUpdate; ScrollArrowSection overrides that
 * hook to keep the arrow hidden with its page.
 */
#include "economy/shop/ScrollArrow.h"

#include "economy/shop/ShopSection.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace Shop {

void ScrollArrow::OnStart() {
    if (scrollView)
        _subscriptions +=
            scrollView->onValueChanged.SubscribeScoped([this](engine::Vec2 p) { PositionChanged(p.y); });
    if (arrowButton)
        _subscriptions += arrowButton->onClick.SubscribeScoped([this] { ScrollUpDown(); });
}

void ScrollArrow::PositionChanged(float y) {
    if (TenthFrame()) {
        _pending = false;
        OnPositionChanged(y);
    } else {
        _pending = true;
        _pendingY = y;
    }
}

void ScrollArrow::OnUpdate() {
    if (_pending && TenthFrame()) {
        _pending = false;
        OnPositionChanged(_pendingY);
    }
}

bool ScrollArrow::TenthFrame() const {
    return scene().time().frameCount() % 10 == 0;
}

void ScrollArrow::UpdateArrow(float y) {
    // Position 0.5 gives a y scale of 1; exactly 0.2 already gives -1, which flips the picture.
    if (arrowImage)
        arrowImage->transform().SetLocalScale({1, y > threshhold ? 1.0f : -1.0f, 1});
}

void ScrollArrow::OnPositionChanged(float y) {
    UpdateArrow(y);
}

void ScrollArrow::ScrollUpDown() {
    if (!scrollView)
        return;
    // From 0.5 the list jumps to 0, from 0.1 to 1. The arrow is then turned directly, without
    // waiting for a tenth frame.
    const float y = scrollView->verticalNormalizedPosition() > threshhold ? 0.0f : 1.0f;
    scrollView->SetVerticalNormalizedPosition(y);
    UpdateArrow(y);
}

void ScrollArrowSection::OnStart() {
    ScrollArrow::OnStart();
    if (!section)
        return;
    _sectionActive = section->OnSectionSetActive.SubscribeScoped([this](bool isActive) {
        isSectionVisible = isActive;
        if (arrowImage)
            arrowImage->object().SetActive(isActive);
        // Positions that arrived while the page was hidden were not drawn, so the arrow catches up
        // here.
        if (isActive && scrollView)
            UpdateArrow(scrollView->verticalNormalizedPosition());
    });
}

void ScrollArrowSection::OnPositionChanged(float y) {
    if (!isSectionVisible) {
        if (arrowImage)
            arrowImage->object().SetActive(false);
        return;
    }
    UpdateArrow(y);
}

}  // namespace Shop
