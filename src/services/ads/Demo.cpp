/*
 * Runs a test screen on top of the ads manager. Creation finds the manager and ties each button to
 * a handler that passes the click on as a manager call. State events are merely logged; the labels
 * and the enabled buttons come from asking the manager for its states on every update. Texts are
 * built as markup strings, kept in members, and stripped of their tags when put on a label.
 */
#include "services/ads/Demo.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ads/AdsManager.h"

namespace Services::Ads {

namespace {

std::string Section(const char* title, const std::string& network, AdState state) {
    return std::string("<b>") + title + "</b>\n" + network + " (" + ToString(state) + ")";
}

// Buttons are optional scene inputs, so a missing one is passed over.
void Enable(engine::Button* button, bool on) {
    if (button)
        button->SetInteractable(on);
}

// Inclusive at both ends and dependent on the declaration order of AdState: moving an enumerator
// changes which states fall inside.
bool Between(AdState s, AdState low, AdState high) {
    return s >= low && s <= high;
}

}  // namespace

// Strips the tags in one pass and applies one style to the whole label. "<color=red>Fail!</color>"
// gives the text "Fail!" and the colour "red"; closing tags match neither test and simply vanish.
void SetMarkupText(engine::Text& text, const std::string& markup) {
    std::string plain;
    bool bold = false;
    std::string color;
    for (std::size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] == '<') {
            const std::size_t end = markup.find('>', i);
            // A '<' with no '>' after it is kept as ordinary text.
            if (end != std::string::npos) {
                const std::string tag = markup.substr(i + 1, end - i - 1);
                if (tag == "b")
                    bold = true;
                else if (tag.rfind("color=", 0) == 0 && color.empty())
                    color = tag.substr(6);
                // Jumps to the '>', and the loop's own increment then steps past it.
                i = end;
                continue;
            }
        }
        plain += markup[i];
    }
    text.SetText(plain);
    text.SetBold(bold);
    // Starting from white means an unmarked or unknown colour resets whatever an earlier text left
    // on the label.
    engine::Color c = engine::Color::White();
    if (color == "green")
        c = {0.35f, 0.9f, 0.45f, 1};
    else if (color == "red")
        c = {1, 0.35f, 0.35f, 1};
    else if (color.size() == 7 && color[0] == '#') {
        // Splits #rrggbb into bytes: "#ff8000" gives 255, 128 and 0, so the colour is 1.0, about
        // 0.5 and 0.
        const unsigned long v = std::strtoul(color.c_str() + 1, nullptr, 16);
        c = {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, 1};
    }
    text.SetColor(c);
}

void Demo::OnCreate() {
    AdsManager::IsDebug = true;
    if (!_manager) {
        if (engine::SceneObject* o = scene().Find("AdsManager"))
            _manager = o->GetComponent<AdsManager>();
    }
    // Ties one button to one member function. The subscriptions are kept in _buttons, which
    // OnDisable leaves alone, unlike the two state subscriptions.
    auto bind = [this](engine::Button* b, void (Demo::*handler)()) {
        if (b)
            _buttons += b->onClick.SubscribeScoped([this, handler] { (this->*handler)(); });
    };
    bind(buttonInit, &Demo::InitAds);
    bind(buttonLoadBanner, &Demo::LoadBanner);
    bind(buttonShowBanner, &Demo::ShowBanner);
    bind(buttonLoadInt, &Demo::LoadInterstitial);
    bind(buttonShowInt, &Demo::ShowInterstitial);
    bind(buttonLoadRew, &Demo::LoadRewarded);
    bind(buttonShowRew, &Demo::ShowRewarded);
}

void Demo::OnEnable() {
    if (!_manager)
        return;
    // Taken on every enable and dropped in OnDisable, so a disabled screen logs no states.
    _interstitialSub =
        _manager->OnInterstitialState.SubscribeScoped([this](AdState s) { OnInterstitialState(s); });
    _rewardedSub = _manager->OnRewardedState.SubscribeScoped([this](AdState s) { OnRewardedState(s); });
}

void Demo::OnDisable() {
    _interstitialSub.Reset();
    _rewardedSub.Reset();
}

void Demo::InitAds() {
    // With both preloads off, InitRoutine requests no ad at its end, which leaves loading to the
    // buttons.
    _manager->Init(false, false);
}
void Demo::LoadBanner() {
    // Zero width and height will do because the size is not CUSTOM, and BannerRoutine accepts an
    // empty callback.
    _manager->ShowBannerAD(BannerPositon::BOTTOM, BannerSize::BANNER, 0, 0, {});
}
void Demo::LoadInterstitial() {
    _manager->PreLoadAd(AdType::Interstitial);
}
void Demo::LoadRewarded() {
    _manager->PreLoadAd(AdType::RewardedVideo);
}
void Demo::ShowBanner() {
    // Works as a toggle and uses the same test as the Hide/Show caption in OnUpdate, so the two
    // must stay in step.
    if (_manager->GetState(AdType::Banner) == AdState::Showing)
        _manager->HideBannerAD();
    else
        _manager->ShowBannerAD(BannerPositon::BOTTOM, BannerSize::BANNER, 0, 0, {});
}

void Demo::SetResult(std::string markup) {
    // Stored even when there is no label, so that resultMarkup() still gives the last outcome.
    _result = std::move(markup);
    if (result)
        SetMarkupText(*result, _result);
}

// Both callbacks may run long after this returns, so they capture their values by copy. The label
// is captured as a bare pointer and must outlive the request, which the string literals passed by
// the callers do. The network is looked up when the answer arrives, not when the ad is requested.
void Demo::ShowResult(AdType type, const char* label) {
    const std::string kind = ToString(type);
    _manager->ShowAd(
        type,
        [this, type, kind](bool shown) {
            engine::Log::Warning("[DEMO] Showed " + kind + " ? " + (shown ? "True" : "False"));
            SetResult(std::string("<color=green>") + ToString(_manager->GetProviderType(type)) + " " + kind +
                      " Showed!</color>");
        },
        [this, type, kind, label](std::string reason) {
            engine::Log::Error(std::string("[DEMO] Showed ") + label + " Failed! " + reason);
            SetResult(std::string("<color=red>") + ToString(_manager->GetProviderType(type)) + " " + kind +
                      " Fail!</color>");
        });
}

void Demo::ShowInterstitial() {
    ShowResult(AdType::Interstitial, "Interstitial");
}
void Demo::ShowRewarded() {
    ShowResult(AdType::RewardedVideo, "RewardedVideo");
}

void Demo::OnInterstitialState(AdState state) {
    engine::Log::Warning(std::string("[DEMO] Interstitial state: ") + ToString(state));
}
void Demo::OnRewardedState(AdState state) {
    engine::Log::Warning(std::string("[DEMO] Rewarded state: ") + ToString(state));
}

void Demo::OnUpdate() {
    if (!_manager)
        return;
    AdsManager& m = *_manager;
    const AdState b = m.GetState(AdType::Banner), i = m.GetState(AdType::Interstitial),
                  r = m.GetState(AdType::RewardedVideo);
    _status = std::string("<b>INIT:</b>\n") + (m.isInitialized() ? "True" : "False") + "\n";
    _banner = Section("BANNER:", ToString(m.GetProviderType(AdType::Banner)), b);
    _interstitial = Section("INTERSTITIAL:", ToString(m.GetProviderType(AdType::Interstitial)), i);
    _rewarded = Section("REWARDED:", ToString(m.GetProviderType(AdType::RewardedVideo)), r);
    // Pairs each label with its markup. The strings are built before any label is tested, so the
    // markup getters work without labels.
    const std::pair<engine::Text*, const std::string*> labels[] = {
        {status, &_status}, {statusBanner, &_banner}, {statusInt, &_interstitial}, {statusRew, &_rewarded}};
    for (const auto& [text, markup] : labels) {
        if (text)
            SetMarkupText(*text, *markup);
    }

    Enable(buttonInit, !m.isInitialized());
    // Off for every state from Loading to Finished in enum order, so a banner that is loading,
    // shown or hidden is not loaded again.
    Enable(buttonLoadBanner, !Between(b, AdState::Loading, AdState::Finished));
    Enable(buttonShowBanner, b == AdState::Ready || b == AdState::Showing || b == AdState::Finished);
    if (buttonShowBannerText)
        buttonShowBannerText->SetText(b == AdState::Showing ? "Hide" : "Show");
    Enable(buttonLoadInt, i != AdState::Ready);
    // Showing is allowed with nothing loaded, because the manager's show routine requests the ad
    // itself and waits for it.
    Enable(buttonShowInt, i != AdState::Loading && i != AdState::Showing);
    Enable(buttonLoadRew, r != AdState::Ready);
    Enable(buttonShowRew, r != AdState::Loading && r != AdState::Showing);
}

}  // namespace Services::Ads
