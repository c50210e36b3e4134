/*
 * Builds a panel of buttons that send analytics events by hand, on the same facade and services
 * that BuildAnalytics makes for the game. The scene is handed over as a pair of functions: build
 * fills the scene, and stateJson later reads it back. Between the two, a component on the object
 * named AnalyticsTest holds the pointers. Each button calls one method of the DemoAnalytics
 * component, whose level and coins appear in two rows above the buttons.
 */
#include "scene/AnalyticsTestScene.h"

#include <functional>
#include <string>

#include "art/PanelSprites.h"
#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "scene/AnalyticsBuilder.h"
#include "scene/MenuWidgets.h"
#include "services/analytics/DemoAnalytics.h"

using NEB::Services::DemoAnalytics;

namespace {

constexpr engine::Vec2 kReference{1080, 1920};
constexpr engine::Vec2 kButtonSize{420, 120};
constexpr float kRowStep = 150;
constexpr std::uint32_t kButtonColor = 0xFF3B73B9;
const engine::Color kInk{0.15f, 0.2f, 0.3f, 1};

// Keeps what the scene built reachable from the scene itself, for the state hook.
class AnalyticsTestRefs : public engine::Component {
  public:
    AnalyticsObjects objects;
    DemoAnalytics* demo = nullptr;
};

// The label serves as the object's name as well as its text, so two buttons with the same label
// would be hard to tell apart by name. The position is relative to the middle of the parent's top
// edge.
void AddButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& label,
               engine::Vec2 position, std::function<void()> onClick) {
    engine::SceneObject& object = scene.CreateObject(label, &parent);
    object.AddComponent<engine::UiRect>().Place({0.5f, 1}, kButtonSize, position);
    object.AddComponent<engine::Image>().SetSprite(RoundedPanelSprite(
        PanelStyles::Button(static_cast<int>(kButtonSize.x), static_cast<int>(kButtonSize.y), kButtonColor)));
    object.AddComponent<engine::Button>().onClick.Subscribe(std::move(onClick));
    engine::SceneObject& text = scene.CreateObject(label + "/Label", &object);
    text.AddComponent<engine::UiRect>().Stretch();
    MenuWidgets::AddLabel(text, "", 40, true, engine::Color::White()).SetText(label);
}

// A caption on the left and a value text on the right of one row.
engine::Text& AddValueRow(engine::Scene& scene, engine::SceneObject& parent, const std::string& caption,
                          float y) {
    engine::SceneObject& captionObject = scene.CreateObject(caption, &parent);
    captionObject.AddComponent<engine::UiRect>().Place({0.5f, 1}, {400, 90}, {-220, y});
    MenuWidgets::AddLabel(captionObject, "", 52, true, kInk).SetText(caption);
    engine::SceneObject& valueObject = scene.CreateObject(caption + "/Value", &parent);
    valueObject.AddComponent<engine::UiRect>().Place({0.5f, 1}, {400, 90}, {220, y});
    return MenuWidgets::AddLabel(valueObject, "", 60, true, kInk);
}

void BuildPanel(engine::Runtime& rt) {
    engine::Scene& scene = rt.scene();
    // The default settings are used as they stand. The gameAnalytics pointer in the result stays
    // null, since BuildGameAnalytics is not called here.
    AnalyticsObjects analytics = BuildAnalytics(rt, AnalyticsSettings{});

    engine::SceneObject& canvas = scene.CreateObject("AnalyticsTestCanvas");
    MenuWidgets::AddLayer(canvas, 0, 0, kReference, 0.5f);
    canvas.AddComponent<engine::UiRect>();
    engine::SceneObject& panel = scene.CreateObject("Panel", &canvas);
    panel.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {1000, 1500});
    panel.AddComponent<engine::Image>().SetSprite(RoundedPanelSprite(PanelStyles::Dialog(1000, 1500)));

    engine::SceneObject& title = scene.CreateObject("Title", &panel);
    title.AddComponent<engine::UiRect>().Place({0.5f, 1}, {900, 110}, {0, -90});
    MenuWidgets::AddLabel(title, "", 64, true, kInk).SetText("Analytics test");

    auto& demo = panel.AddComponent<DemoAnalytics>();
    demo.textLevel = &AddValueRow(scene, panel, "Level", -210);
    demo.textCoins = &AddValueRow(scene, panel, "Coins", -310);

    // Pairs a label with a pointer to a member function, so a new button takes just one more line
    // in the table below.
    struct Entry {
        const char* label;
        void (DemoAnalytics::*handler)();
    };
    const Entry entries[] = {
        {"Tutorial start", &DemoAnalytics::TutorialStart},
        {"Tutorial complete", &DemoAnalytics::TutorialComplete},
        {"Level -", &DemoAnalytics::LevelMinus},
        {"Level +", &DemoAnalytics::LevelPlus},
        {"Level start", &DemoAnalytics::LevelStart},
        {"Level complete", &DemoAnalytics::LevelComplete},
        {"Level lose", &DemoAnalytics::LevelLose},
        {"Level up", &DemoAnalytics::LevelUp},
        {"Coins +25", &DemoAnalytics::CoinsEarn},
        {"Energy -50", &DemoAnalytics::CoinsSpendEnergy},
        {"Hits -25", &DemoAnalytics::CoinsSpendHits},
    };
    // Fills two columns row by row: even entries go left, odd ones right, and i / 2 is the row.
    // Entry 3 lands at x = 225, y = -610. The eleventh entry, with i = 10, stands alone on the
    // left at y = -1210, its lower edge at 1270 on a panel 1500 tall; one more row would still
    // fit.
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const float x = i % 2 == 0 ? -225.0f : 225.0f;
        const float y = -460 - kRowStep * static_cast<float>(i / 2);
        // The handler is copied into the lambda because the entries array is gone once this
        // function returns. The demo can be captured by reference since it is a component of the
        // panel and not a local object.
        AddButton(scene, panel, entries[i].label, {x, y},
                  [&demo, handler = entries[i].handler] { (demo.*handler)(); });
    }

    // FindRefs searches for this name, so both places must use the same string.
    auto& refs = scene.CreateObject("AnalyticsTest").AddComponent<AnalyticsTestRefs>();
    refs.objects = analytics;
    refs.demo = &demo;
}

// Gives null both when the object is missing and when it lacks the component, so callers have one
// case to check.
const AnalyticsTestRefs* FindRefs(const engine::Scene& scene) {
    const engine::SceneObject* o = scene.Find("AnalyticsTest");
    return o ? o->GetComponent<AnalyticsTestRefs>() : nullptr;
}

}  // namespace

// Builds nothing itself; the returned functions do the work when they are called with a runtime.
engine::GameHooks::ExtraScene AnalyticsTestScene() {
    engine::GameHooks::ExtraScene extra;
    extra.build = BuildPanel;
    // The return type is written out because one branch returns nullptr and the other a braced
    // list, from which the compiler could not deduce a common type.
    extra.stateJson = [](engine::Runtime& rt) -> nlohmann::json {
        const AnalyticsTestRefs* refs = FindRefs(rt.scene());
        if (!refs)
            return nullptr;
        return {{"analytics", AnalyticsStateJson(refs->objects)},
                {"panel", {{"level", refs->demo->level}, {"coins", refs->demo->coins}}}};
    };
    return extra;
}

// Any scene that BuildPanel has not filled gives null, the main game's included.
DemoAnalytics* FindDemoAnalytics(const engine::Scene& scene) {
    const AnalyticsTestRefs* refs = FindRefs(scene);
    return refs ? refs->demo : nullptr;
}
