#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Image;
class ScrollView;
}  // namespace engine
class ShopSection;

namespace Shop {

// The arrow beside a list: it points down while the list shows more than its bottom fifth and up once
// the list is at or below 0.2 (positions 1 top, 0 bottom); a press jumps to the other end. It follows
// the list's position only on frames whose count is a multiple of 10; a change on another frame is
// kept and applied on the next such frame, so the arrow never stays wrong when the list stops between
// them, and a flip shows within ten frames.
class ScrollArrow : public engine::Component {
  public:
    static constexpr float threshhold = 0.2f;

    engine::ScrollView* scrollView = nullptr;
    engine::Button* arrowButton = nullptr;
    engine::Image* arrowImage = nullptr;

    void OnStart() override;
    void OnUpdate() override;
    void UpdateArrow(float y);
    void ScrollUpDown();

  protected:
    virtual void OnPositionChanged(float y);
    bool TenthFrame() const;

  private:
    void PositionChanged(float y);

    engine::SubscriptionSet _subscriptions;
    bool _pending = false;
    float _pendingY = 1;
};

// A scroll arrow that shows only while its page's section is the active one.
class ScrollArrowSection : public ScrollArrow {
  public:
    ShopSection* section = nullptr;
    bool isSectionVisible = false;

    void OnStart() override;

  protected:
    void OnPositionChanged(float y) override;

  private:
    engine::ScopedSubscription _sectionActive;
};

}  // namespace Shop
