#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
class Text;
class UiLayer;
class UiRect;
class UiScaler;
}  // namespace engine
namespace art {
class ArtLoader;
}

// What the desktop ad network shows: a full-screen interstitial panel (a house ad with a close button
// that appears after a countdown), a full-screen rewarded video panel (a progress bar and a close
// button) and a banner strip at the top or bottom of the window. It only draws and reports presses;
// the network decides what shows when.
namespace sdk {

enum class AdPanelKind { None, Interstitial, RewardedVideo };

class AdPanels : public engine::Component {
  public:
    // UI units: the shorter side of the window is kShortSide units, whatever the orientation.
    static constexpr float kShortSide = 540;

    engine::Event<> onClose;               // the close button of the panel on screen
    engine::Event<AdPanelKind> onAdClick;  // the advert of a panel
    engine::Event<> onBannerClick;

    void ShowPanel(AdPanelKind kind);
    void HidePanel();
    AdPanelKind showing() const { return _showing; }

    // Interstitial: seconds left before the close button (0 shows it).
    void SetCountdown(int secondsLeft);
    // Rewarded video: the fraction played and whether the reward is earned.
    void SetProgress(float fraction, int secondsLeft, bool earned);
    bool closeVisible() const;
    engine::Button* closeButton() const;

    // A banner of `sizeDp` (density-independent pixels, 1 dp = 1.5 UI units; a width of 0 spans the
    // window) at the top or the bottom.
    void ShowBanner(bool top, engine::Vec2 sizeDp);
    void HideBanner();
    bool bannerShown() const;
    engine::UiRect* bannerRect() const { return _bannerRect; }

    void OnUpdate() override;
    void OnDestroy() override;

    // Built by BuildAdPanels.
    struct Parts {
        engine::UiLayer* layer = nullptr;
        engine::UiScaler* scaler = nullptr;
        engine::SceneObject* interstitial = nullptr;
        engine::SceneObject* rewarded = nullptr;
        engine::Text* countdown = nullptr;
        engine::Button* interstitialClose = nullptr;
        engine::Button* rewardedClose = nullptr;
        engine::UiRect* progressFill = nullptr;
        engine::Text* progressLabel = nullptr;
        engine::SceneObject* banner = nullptr;
        engine::UiRect* bannerRect = nullptr;
    } parts;

  private:
    friend AdPanels& BuildAdPanels(engine::Scene&, int, int, art::ArtLoader*);

    // A panel on screen holds the back key: the screens under it must not hear it.
    void HoldBackKey(bool hold);

    AdPanelKind _showing = AdPanelKind::None;
    int _shownCountdown = -1;
    int _shownSecondsLeft = -1;
    bool _shownEarned = false;
    engine::UiRect* _bannerRect = nullptr;
    engine::SubscriptionSet _subscriptions;
};

// Builds the panels on a UI layer of their own, drawn under the given keys (over everything else).
// With a loader, the advert pictures are made later (see art::ArtLoader).
AdPanels& BuildAdPanels(engine::Scene& scene, int sortingLayer, int sortingOrder,
                        art::ArtLoader* loader = nullptr);

}  // namespace sdk
