#include "scene/GameHooks.h"

#include "engine/app/Runtime.h"
#include "scene/AdsTestScene.h"
#include "scene/AnalyticsTestScene.h"
#include "scene/Autoplay.h"
#include "scene/DebugKeysScene.h"
#include "scene/GameStateJson.h"
#include "scene/MainScene.h"
#include "scene/NotificationsTestScene.h"
#include "scene/demo/DemoScene.h"

engine::GameHooks MakeGameHooks() {
    return MakeGameHooks(MainSceneSettings{});
}

engine::GameHooks MakeGameHooks(const MainSceneSettings& settings) {
    engine::GameHooks hooks;
    hooks.buildScene = [settings](engine::Runtime& rt) { BuildMainScene(rt, settings); };
    hooks.stateJson = [](engine::Runtime& rt) -> nlohmann::json {
        const MainScene* scene = FindMainScene(rt.scene());
        return scene ? GameStateJson(rt, *scene) : nlohmann::json();
    };
    hooks.autoplay = [](engine::Runtime& rt, int games) { return RunAutoplay(rt, games); };
    // The framework's own test scene: dragged squares and a button, for checking input and drawing.
    const engine::GameHooks demoHooks = demo::DemoHooks();
    hooks.scenes["demo"] = {demoHooks.buildScene, demoHooks.stateJson};
    hooks.scenes["notifications-test"] = NotificationsTestScene();
    // The advertising test screen, with the ads manager's log on.
    hooks.scenes["ads-test"] = {BuildAdsTestScene, AdsTestStateJson};
    // The game with the development aid on the Z and X keys, which the player's scene never has.
    hooks.scenes["debug-keys"] = {[settings](engine::Runtime& rt) { BuildDebugKeysScene(rt, settings); },
                                  hooks.stateJson};
    hooks.scenes["analytics-test"] = AnalyticsTestScene();
    return hooks;
}
