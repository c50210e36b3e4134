/*
 * Builds the advert panels and the banner as UI objects, then switches them on and off and passes
 * their presses on as events. BuildAdPanels creates everything once, hidden, and wires the buttons
 * to onClose, onAdClick and onBannerClick; nothing hides itself on a press, so the listener has to
 * call HidePanel. All parts share one UI layer, which stays enabled while a panel or the banner is
 * up. After ShowPanel the owner feeds SetCountdown or SetProgress, which touch the texts only when
 * the shown values change. OnUpdate handles the back key and fits the scale to the window's
 * orientation.
 */
#include "sdk/ads/AdPanels.h"

#include <algorithm>
#include <string>

#include "art/AdPictures.h"
#include "art/ArtLoader.h"
#include "art/EngineAssets.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"

namespace sdk {
namespace {

constexpr float kDpToUnits = 1.5f;  // a phone 360 dp wide shows 540 units
constexpr float kCloseSize = 64;
constexpr float kTopBar = 96;
constexpr float kBottomBar = 176;

const engine::Color kBackdrop{0.03f, 0.03f, 0.07f, 1};
const engine::Color kBadge{1, 0.85f, 0.4f, 1};
const engine::Color kCaption{0.86f, 0.88f, 0.95f, 1};

// The UiRect is added here because callers fetch it with GetComponent and use it unchecked.
engine::SceneObject& Child(engine::Scene& scene, engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<engine::UiRect>();
    return o;
}

engine::Text& Label(engine::SceneObject& o, const std::string& text, float size, bool bold,
                    engine::Color color, engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    auto& t = o.AddComponent<engine::Text>(text);
    t.SetFontSize(size);
    t.SetBold(bold);
    t.SetColor(color);
    t.SetAlignment(align);
    // The text must not take a press meant for the button or panel it lies on.
    t.raycastTarget = false;
    return t;
}

// With blocksInput the image takes presses itself, as a backdrop or a button's face needs; without
// it presses go through to what lies below.
engine::Image& Solid(engine::SceneObject& o, engine::Color color, bool blocksInput) {
    auto& image = o.AddComponent<engine::Image>();
    image.SetColor(color);
    image.raycastTarget = blocksInput;
    return image;
}

// The two pictures of one advert, one per orientation, swapped as the window turns.
class AdvertPicture : public engine::Component {
  public:
    engine::Image* image = nullptr;
    engine::SpriteRef portrait, landscape;
    void OnUpdate() override {
        const engine::UiLayer* layer = image->object().GetComponent<engine::UiRect>()->layer();
        if (!layer)
            return;
        const engine::Vec2 window = layer->windowSize();
        // A square window counts as portrait, the same way AdPanels::OnUpdate picks the side to
        // match.
        const engine::SpriteRef& want = window.x > window.y ? landscape : portrait;
        // Checked each frame, but the sprite is set only when the orientation has really changed.
        if (image->sprite() != want)
            image->SetSprite(want);
    }
};

struct PanelParts {
    engine::SceneObject* root = nullptr;
    engine::Button* close = nullptr;
    engine::Button* advert = nullptr;
    engine::Button* action = nullptr;
    engine::SpriteRef portrait, landscape;
};

// A full-screen panel: the backdrop that takes every press, the "Ad" badge, the advert picture (a
// press on it is a click on the ad), a caption, a call to action and the close button.
PanelParts BuildPanel(engine::Scene& scene, engine::SceneObject& layer, const std::string& name,
                      art::HouseAd ad, const std::string& caption, const std::string& action,
                      const engine::SpriteRef& closeSprite, art::ArtLoader* loader) {
    PanelParts p;
    p.root = &Child(scene, layer, name);
    // The backdrop takes presses but has no button, so a press beside the advert does nothing and
    // doesn't reach the screens below.
    Solid(*p.root, kBackdrop, true);

    engine::SceneObject& badge = Child(scene, *p.root, name + "/Badge");
    badge.GetComponent<engine::UiRect>()->Place({0, 1}, {64, 34}, {56, -kTopBar / 2});
    Solid(badge, {0.15f, 0.15f, 0.22f, 1}, false);
    engine::SceneObject& badgeText = Child(scene, badge, name + "/BadgeText");
    Label(badgeText, "Ad", 22, true, kBadge);

    engine::SceneObject& picture = Child(scene, *p.root, name + "/Advert");
    // The margins leave 96 units at the top for the badge and close button and 176 at the bottom
    // for the caption and action.
    picture.GetComponent<engine::UiRect>()->Stretch(20, kBottomBar, 20, kTopBar);
    auto& image = picture.AddComponent<engine::Image>();
    image.preserveAspect = true;
    auto& pictures = picture.AddComponent<AdvertPicture>();
    pictures.image = &image;
    // Not seen before the first ad shows: made later.
    const std::string key = "houseAd " + std::to_string(static_cast<int>(ad));
    // The key holds the advert's number and the pixel size, so each picture has its own. The
    // lambda copies ad because it may run after BuildPanel has returned.
    pictures.portrait = art::SpriteLater(
        loader, key + " 720x960", {720, 960}, [ad] { return art::HouseAdPicture(ad, 720, 960); },
        name + "-portrait");
    pictures.landscape = art::SpriteLater(
        loader, key + " 1152x560", {1152, 560}, [ad] { return art::HouseAdPicture(ad, 1152, 560); },
        name + "-landscape");
    // Portrait is only the starting choice; AdvertPicture swaps it on its first update in a wide
    // window.
    image.SetSprite(pictures.portrait);
    // Handed back as well so that BuildAdPanels can unload both textures when the panel closes.
    p.portrait = pictures.portrait;
    p.landscape = pictures.landscape;
    p.advert = &picture.AddComponent<engine::Button>();

    engine::SceneObject& captionObject = Child(scene, *p.root, name + "/Caption");
    captionObject.GetComponent<engine::UiRect>()->Place({0.5f, 0}, {500, 40}, {0, kBottomBar - 36});
    Label(captionObject, caption, 22, false, kCaption);

    engine::SceneObject& actionObject = Child(scene, *p.root, name + "/Action");
    actionObject.GetComponent<engine::UiRect>()->Place({0.5f, 0}, {300, 76}, {0, 62});
    Solid(actionObject, {0.18f, 0.62f, 0.36f, 1}, true);
    p.action = &actionObject.AddComponent<engine::Button>();
    engine::SceneObject& actionText = Child(scene, actionObject, name + "/ActionText");
    Label(actionText, action, 30, true, engine::Color::White());

    engine::SceneObject& closeObject = Child(scene, *p.root, name + "/Close");
    // The offset is -32 - 16 = -48 across and -96 / 2 = -48 down, which puts the button as far
    // from the right edge as from the top.
    closeObject.GetComponent<engine::UiRect>()->Place({1, 1}, {kCloseSize, kCloseSize},
                                                      {-kCloseSize / 2 - 16, -kTopBar / 2});
    closeObject.AddComponent<engine::Image>().SetSprite(closeSprite);
    p.close = &closeObject.AddComponent<engine::Button>();
    return p;
}

}  // namespace

AdPanels& BuildAdPanels(engine::Scene& scene, int sortingLayer, int sortingOrder, art::ArtLoader* loader) {
    engine::SceneObject& layerObject = scene.CreateObject("AdPanels");
    auto& layer = layerObject.AddComponent<engine::UiLayer>();
    layer.SetSortingLayer(sortingLayer);
    layer.SetSortingOrder(sortingOrder);
    auto& scaler = layerObject.AddComponent<engine::UiScaler>();
    // The same length on both axes lets OnUpdate choose which side equals 540 units by changing
    // the match value alone.
    scaler.referenceResolution = {AdPanels::kShortSide, AdPanels::kShortSide};
    layerObject.AddComponent<engine::UiRect>();
    AdPanels& panels = layerObject.AddComponent<AdPanels>();
    panels.parts.layer = &layer;
    panels.parts.scaler = &scaler;

    // Both panels share this one sprite. It isn't among those unloaded on close, which are the
    // advert pictures only.
    const engine::SpriteRef closeSprite = art::SpriteLater(
        loader, "adClose 128", {128, 128}, [] { return art::AdCloseButton(128); }, "ad-close");
    const PanelParts interstitial =
        BuildPanel(scene, layerObject, "AdInterstitial", art::HouseAd::LanternIsles,
                   "Sail between glowing islands. Free to play!", "PLAY FREE", closeSprite, loader);
    panels.parts.interstitial = interstitial.root;
    panels.parts.interstitialClose = interstitial.close;
    // The countdown text sits in the close button's corner; SetCountdown shows one or the other,
    // so they don't overlap.
    engine::SceneObject& countdown = Child(scene, *interstitial.root, "AdInterstitial/Countdown");
    countdown.GetComponent<engine::UiRect>()->Place({1, 1}, {220, 40}, {-126, -kTopBar / 2});
    panels.parts.countdown = &Label(countdown, "", 24, true, kCaption, engine::TextAlign::MiddleRight);

    const PanelParts rewarded =
        BuildPanel(scene, layerObject, "AdRewarded", art::HouseAd::GemGrotto,
                   "Match gems deep under the mountain!", "INSTALL", closeSprite, loader);
    panels.parts.rewarded = rewarded.root;
    panels.parts.rewardedClose = rewarded.close;
    engine::SceneObject& bar = Child(scene, *rewarded.root, "AdRewarded/Progress");
    bar.GetComponent<engine::UiRect>()->Place({0.5f, 1}, {240, 14}, {-20, -kTopBar / 2 - 18});
    Solid(bar, {1, 1, 1, 0.18f}, false);
    engine::SceneObject& fill = Child(scene, bar, "AdRewarded/ProgressFill");
    panels.parts.progressFill = fill.GetComponent<engine::UiRect>();
    // Both anchors start at the left edge, so the fill has no width until SetProgress moves the
    // right one.
    panels.parts.progressFill->SetAnchors({0, 0}, {0, 1});
    Solid(fill, {1, 0.78f, 0.3f, 1}, false);
    engine::SceneObject& progressLabel = Child(scene, *rewarded.root, "AdRewarded/ProgressLabel");
    progressLabel.GetComponent<engine::UiRect>()->Place({0.5f, 1}, {240, 32}, {-20, -kTopBar / 2 + 12});
    panels.parts.progressLabel = &Label(progressLabel, "", 22, true, kCaption);

    engine::SceneObject& banner = Child(scene, layerObject, "AdBanner");
    panels.parts.banner = &banner;
    panels.parts.bannerRect = banner.GetComponent<engine::UiRect>();
    banner.AddComponent<engine::Image>().SetSprite(art::SpriteLater(
        loader, "houseAdBanner 960x150", {960, 150}, [] { return art::HouseAdBanner(960, 150); },
        "ad-banner"));
    auto& bannerButton = banner.AddComponent<engine::Button>();

    panels._bannerRect = panels.parts.bannerRect;
    for (const PanelParts* p : {&interstitial, &rewarded}) {
        // The subscriptions are stored in the component they refer to, so the captured reference
        // doesn't outlive it.
        panels._subscriptions += p->close->onClick.SubscribeScoped([&panels] { panels.onClose.Invoke(); });
        // Without a loader there is nothing to unload through, so the close button only reports
        // the press.
        if (!loader)
            continue;
        // Shown once a game at most: closed, its pictures (a few MB uploaded) wait on disk for the next.
        panels._subscriptions +=
            p->close->onClick.SubscribeScoped([loader, portrait = p->portrait, landscape = p->landscape] {
                // The sprites were captured by value because the PanelParts are locals of this
                // function. A sprite or texture that is null is skipped.
                for (const engine::SpriteRef& sprite : {portrait, landscape})
                    if (sprite && sprite->texture)
                        loader->Unload(*sprite->texture);
            });
    }
    // The picture and the call to action count as the same click on the advert.
    for (engine::Button* b : {interstitial.advert, interstitial.action}) {
        panels._subscriptions +=
            b->onClick.SubscribeScoped([&panels] { panels.onAdClick.Invoke(AdPanelKind::Interstitial); });
    }
    for (engine::Button* b : {rewarded.advert, rewarded.action}) {
        panels._subscriptions +=
            b->onClick.SubscribeScoped([&panels] { panels.onAdClick.Invoke(AdPanelKind::RewardedVideo); });
    }
    panels._subscriptions +=
        bannerButton.onClick.SubscribeScoped([&panels] { panels.onBannerClick.Invoke(); });

    // Everything starts hidden, and the layer is disabled too, until ShowPanel or ShowBanner
    // enables it.
    interstitial.root->SetActive(false);
    rewarded.root->SetActive(false);
    banner.SetActive(false);
    layer.SetEnabled(false);
    return panels;
}

// Shows one panel and hides the other; None hides both. The owner must follow with SetCountdown or
// SetProgress, since the texts and the close button still hold what the previous show left there.
void AdPanels::ShowPanel(AdPanelKind kind) {
    _showing = kind;
    parts.interstitial->SetActive(kind == AdPanelKind::Interstitial);
    parts.rewarded->SetActive(kind == AdPanelKind::RewardedVideo);
    // Neither setter is given -1 in practice, so the first call after a show differs from the
    // stored value and refreshes the text, even if the last show ended on the same number.
    _shownCountdown = _shownSecondsLeft = -1;
    _shownEarned = false;
    // Closing a panel must not take a banner down with it, as both are drawn on this layer.
    parts.layer->SetEnabled(kind != AdPanelKind::None || bannerShown());
    HoldBackKey(kind != AdPanelKind::None);
}

// The key is taken and released in this component's name, so each ShowPanel with a panel needs a
// later release, by HidePanel or by OnDestroy.
void AdPanels::HoldBackKey(bool hold) {
    auto* input = scene().GetSystem<engine::InputSystem>();
    if (!input)
        return;
    if (hold)
        input->TakeBackKey(this);
    else
        input->ReleaseBackKey(this);
}

void AdPanels::HidePanel() {
    ShowPanel(AdPanelKind::None);
}

// Given 3, the text reads "Close in 3" and the close button is hidden; given 0 or less, the text
// is empty and the button appears.
void AdPanels::SetCountdown(int secondsLeft) {
    secondsLeft = std::max(0, secondsLeft);
    if (secondsLeft == _shownCountdown)
        return;
    _shownCountdown = secondsLeft;
    parts.countdown->SetText(secondsLeft > 0 ? "Close in " + std::to_string(secondsLeft) : "");
    parts.interstitialClose->object().SetActive(secondsLeft == 0);
}

void AdPanels::SetProgress(float fraction, int secondsLeft, bool earned) {
    // The right anchor is the fraction itself: 0.25 fills a quarter of the bar. It is set before
    // the early return so the bar moves smoothly while the text changes once a second.
    parts.progressFill->SetAnchors({0, 0}, {std::clamp(fraction, 0.0f, 1.0f), 1});
    // Both values matter: the reward can be earned while the seconds stay at the number already
    // shown.
    if (secondsLeft == _shownSecondsLeft && earned == _shownEarned)
        return;
    _shownSecondsLeft = secondsLeft;
    _shownEarned = earned;
    parts.progressLabel->SetText(earned ? "Reward earned!"
                                        : "Reward in " + std::to_string(secondsLeft) + " s");
}

// The button of the panel on screen, even while the countdown hides it; ask closeVisible whether
// it can be pressed. Null when no panel shows.
engine::Button* AdPanels::closeButton() const {
    switch (_showing) {
        case AdPanelKind::Interstitial:
            return parts.interstitialClose;
        case AdPanelKind::RewardedVideo:
            return parts.rewardedClose;
        case AdPanelKind::None:
            break;
    }
    return nullptr;
}

bool AdPanels::closeVisible() const {
    engine::Button* b = closeButton();
    // Looks at the parents too, so a button left active inside a hidden panel doesn't count as
    // visible.
    return b && b->object().activeInHierarchy();
}

void AdPanels::ShowBanner(bool top, engine::Vec2 sizeDp) {
    const engine::Vec2 anchor{0.5f, top ? 1.0f : 0.0f};
    // The pivot lies on the same window edge as the anchor, so the banner grows inward from that
    // edge.
    _bannerRect->SetPivot(anchor);
    if (sizeDp.x <= 0) {
        // Spans the window's width.
        _bannerRect->SetAnchors({0, anchor.y}, {1, anchor.y});
        // Offsets are measured from the anchored edge. A height of 50 dp is 75 units: at the top
        // the strip runs from -75 to 0, at the bottom from 0 to 75.
        _bannerRect->SetOffsets({0, top ? -sizeDp.y * kDpToUnits : 0}, {0, top ? 0 : sizeDp.y * kDpToUnits});
    } else {
        // A fixed size is centred on the edge: 320 x 50 dp becomes 480 x 75 units.
        _bannerRect->Place(anchor, sizeDp * kDpToUnits);
    }
    parts.banner->SetActive(true);
    parts.layer->SetEnabled(true);
}

void AdPanels::HideBanner() {
    parts.banner->SetActive(false);
    // A panel on screen still needs the layer, so it is disabled only when none shows.
    parts.layer->SetEnabled(_showing != AdPanelKind::None);
}

bool AdPanels::bannerShown() const {
    return parts.banner && parts.banner->activeSelf();
}

void AdPanels::OnDestroy() {
    // Destroyed with a panel up, the component would otherwise leave the key held by an object
    // that is gone.
    HoldBackKey(false);
}

void AdPanels::OnUpdate() {
    // The back key does what the close button does once that shows, and nothing before.
    const auto* input = scene().GetSystem<engine::InputSystem>();
    if (input && _showing != AdPanelKind::None && input->BackKeyDown(this) && closeVisible())
        onClose.Invoke();
    // The shorter side of the window is always kShortSide units.
    const engine::Vec2 window = parts.layer->windowSize();
    // 1 matches the height and 0 the width. A 1920 x 1080 window matches its height, so 1080
    // pixels are 540 units at a scale of 2, and the width is 960 units.
    const float match = window.x > window.y ? 1.0f : 0.0f;
    if (parts.scaler->matchWidthOrHeight != match)
        parts.scaler->matchWidthOrHeight = match;
}

}  // namespace sdk
