/*
 * Builds a one-column screen for driving the ads manager by hand and reports it as JSON. The build
 * function makes the network and manager first, then the canvas, and hands each text and button to
 * the Demo component through its public fields. A component on a scene object with a fixed name
 * keeps the pointers, and the state function finds them again by that name, so no globals are
 * needed.
 */
#include "scene/AdsTestScene.h"

#include <string>

#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "scene/AdsScene.h"
#include "scene/AdsStateJson.h"
#include "scene/MenuWidgets.h"
#include "scene/UiStateJson.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsSettings.h"
#include "services/ads/Demo.h"

namespace {

// Lower than the ad panels' default sorting order of 500 on the same sorting layer 0, so an ad is
// drawn over this screen.
constexpr int kScreenOrder = 0;
constexpr float kWidth = 500;  // the column, in UI units

const engine::Color kBackground{0.09f, 0.11f, 0.16f, 1};
const engine::Color kButton{0.2f, 0.42f, 0.72f, 1};

// Keeps what the test scene made reachable for its state line.
class AdsTestRefs : public engine::Component {
  public:
    AdsObjects ads;
    Services::Ads::Demo* demo = nullptr;
};

// The screen is a column 960 units tall: 540 units across a portrait window, 960 units down a
// landscape one (where it is drawn smaller, whole).
class ShortSideScaler : public engine::Component {
  public:
    engine::UiScaler* scaler = nullptr;
    engine::UiLayer* layer = nullptr;
    // Runs on each update, so a resized or turned window is followed. 0 scales by the width and 1
    // by the height: a 1920 x 1080 window gets 1, and its 1080 pixels of height hold the 960
    // units. A square window counts as portrait.
    void OnUpdate() override {
        const engine::Vec2 w = layer->windowSize();
        scaler->matchWidthOrHeight = w.x > w.y ? 1.0f : 0.0f;
    }
};

// Adds an empty text row whose upper edge lies top units below the parent's top. The position is
// that of the row's middle, hence the half height: the title with top 24 and height 44 gets y =
// -46.
engine::Text& AddText(engine::Scene& scene, engine::SceneObject& parent, const std::string& name, float top,
                      float height, float size) {
    engine::SceneObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<engine::UiRect>().Place({0.5f, 1}, {kWidth, height}, {0, -top - height / 2});
    return MenuWidgets::AddLabel(o, "", size, false, engine::Color::White());
}

struct LabelledButton {
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
};

// Makes a button 64 units tall with its upper edge at top, so its middle is 32 lower; x is
// measured from the column's centre line. The label is returned too because the caller keeps one
// of them to be rewritten later.
LabelledButton AddButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                         const std::string& label, float top, float x, float width) {
    LabelledButton out;
    engine::SceneObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<engine::UiRect>().Place({0.5f, 1}, {width, 64}, {x, -top - 32});
    o.AddComponent<engine::Image>().SetColor(kButton);
    out.button = &o.AddComponent<engine::Button>();
    engine::SceneObject& t = MenuWidgets::AddRect(scene, o, name + "/Label").object();
    out.label = &MenuWidgets::AddLabel(t, "", 26, true, engine::Color::White());
    out.label->SetText(label);
    return out;
}

}  // namespace

void BuildAdsTestScene(engine::Runtime& rt) {
    engine::Scene& scene = rt.scene();
    AdsSceneSettings settings;
    // The network and manager come without the game's ad policy, so gameAds stays null and the
    // state line reports lastAd as 0.
    AdsObjects ads = BuildAdsNetwork(rt, settings, 0);
    ads.settings->AutoStart = false;  // the Init button starts it
    // Both preloads are on by default in AdsSceneSettings; here loading is left to the Load
    // buttons.
    ads.settings->PreloadInterstitial = ads.settings->PreloadRewardedVideo = false;

    engine::SceneObject& canvas = scene.CreateObject("AdsTestCanvas");
    auto& layer = canvas.AddComponent<engine::UiLayer>();
    layer.SetSortingOrder(kScreenOrder);
    auto& scaler = canvas.AddComponent<engine::UiScaler>();
    scaler.referenceResolution = {540, 960};
    canvas.AddComponent<engine::UiRect>();
    auto& follow = canvas.AddComponent<ShortSideScaler>();
    follow.scaler = &scaler;
    follow.layer = &layer;
    engine::SceneObject& background = scene.CreateObject("AdsTestBackground", &canvas);
    background.AddComponent<engine::UiRect>();
    background.AddComponent<engine::Image>().SetColor(kBackground);

    engine::SceneObject& demoObject = scene.CreateObject("AdsTestScreen", &canvas);
    demoObject.AddComponent<engine::UiRect>();
    auto& demo = demoObject.AddComponent<Services::Ads::Demo>();
    demo._manager = ads.manager;

    // A running cursor, in units below the top of the screen, moved on by hand after each row. It
    // goes 24 for the title, 76 for the status, 216 for the result and 268 for the first section.
    // A taller row needs a larger step after it, or the rows overlap.
    float top = 24;
    AddText(scene, demoObject, "Title", top, 44, 32).SetText("Ads test screen");
    top += 52;
    demo.status = &AddText(scene, demoObject, "Status", top, 56, 24);
    demo.buttonInit = AddButton(scene, demoObject, "Init", "Init", top + 64, 0, 240).button;
    top += 140;
    demo.result = &AddText(scene, demoObject, "Result", top, 40, 24);
    top += 52;
    // Two buttons share the column with a gap of 12 between them. With a width of 500, half is 244
    // and the centres are at -128 and 128, so they cover -250 to -6 and 6 to 250.
    const float half = kWidth / 2 - 6, left = -kWidth / 4 - 3, right = kWidth / 4 + 3;
    // Holds the addresses of the Demo fields, not their values, so that the loop can fill in the
    // fields themselves.
    struct Section {
        engine::Text** status;
        engine::Button** load;
        engine::Button** show;
        const char* name;
    };
    engine::Text* bannerShowLabel = nullptr;
    // Each section takes 150 units: a status of 60, then the buttons from 66 to 130. The three
    // start at 268, 418 and 568, so the last buttons end at 698, well within the 960 units.
    for (const Section& s :
         {Section{&demo.statusBanner, &demo.buttonLoadBanner, &demo.buttonShowBanner, "Banner"},
          Section{&demo.statusInt, &demo.buttonLoadInt, &demo.buttonShowInt, "Interstitial"},
          Section{&demo.statusRew, &demo.buttonLoadRew, &demo.buttonShowRew, "Rewarded"}}) {
        *s.status = &AddText(scene, demoObject, std::string(s.name) + "Status", top, 60, 24);
        *s.load =
            AddButton(scene, demoObject, std::string("Load") + s.name, "Load", top + 66, left, half).button;
        const LabelledButton show =
            AddButton(scene, demoObject, std::string("Show") + s.name, "Show", top + 66, right, half);
        *s.show = show.button;
        // Only the first pass sets this, so the banner has to stay first in the list; otherwise
        // the Demo would get another section's label as its banner text.
        if (!bannerShowLabel)
            bannerShowLabel = show.label;
        top += 150;
    }
    demo.buttonShowBannerText = bannerShowLabel;

    // AdsTestStateJson looks for this exact object name, so the two strings must change together.
    auto& refs = scene.CreateObject("AdsTestRefs").AddComponent<AdsTestRefs>();
    refs.ads = ads;
    refs.demo = &demo;
}

nlohmann::json AdsTestStateJson(engine::Runtime& rt) {
    const engine::SceneObject* o = rt.scene().Find("AdsTestRefs");
    const AdsTestRefs* refs = o ? o->GetComponent<AdsTestRefs>() : nullptr;
    // In a scene without the test screen the result is JSON null, not an empty object.
    if (!refs || !refs->demo)
        return nullptr;
    nlohmann::json state;
    // Writes "ads" and buttons.adClose; the loop at the end then adds the screen's buttons beside
    // adClose in the same object.
    AddAdsState(refs->ads, state);
    const Services::Ads::Demo& d = *refs->demo;
    state["demo"] = {{"status", d.statusMarkup()},
                     {"result", d.resultMarkup()},
                     {"banner", d.bannerMarkup()},
                     {"interstitial", d.interstitialMarkup()},
                     {"rewarded", d.rewardedMarkup()}};
    // The keys are the names seen in the state line and are spelled out in full where the Demo's
    // fields are shortened, as with loadInterstitial for buttonLoadInt.
    const std::pair<const char*, const engine::Button*> buttons[] = {{"init", d.buttonInit},
                                                                     {"loadBanner", d.buttonLoadBanner},
                                                                     {"showBanner", d.buttonShowBanner},
                                                                     {"loadInterstitial", d.buttonLoadInt},
                                                                     {"showInterstitial", d.buttonShowInt},
                                                                     {"loadRewarded", d.buttonLoadRew},
                                                                     {"showRewarded", d.buttonShowRew}};
    for (const auto& [name, button] : buttons)
        state["buttons"][name] = ButtonStateJson(button);
    return state;
}
