#include "scene/DebugKeysScene.h"

#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "scene/MainScene.h"
#include "table/CardManager.h"
#include "table/TestController.h"

namespace {

// Hands the test controller a card once the game controller has made them (before its first frame;
// this object is created after the controller's, so its start comes later).
class TestCardWiring : public engine::Component {
  public:
    TestController* testController = nullptr;
    CardManager* cardManager = nullptr;
    void OnStart() override {
        if (testController && cardManager && cardManager->isInit)
            testController->card = cardManager->GetCards()[0];
    }
};

}  // namespace

TestController& BuildDebugKeysScene(engine::Runtime& rt, const MainSceneSettings& settings) {
    const MainScene m = BuildMainScene(rt, settings);
    engine::SceneObject& object = rt.scene().CreateObject("TestController");
    auto& controller = object.AddComponent<TestController>();
    auto& wiring = object.AddComponent<TestCardWiring>();
    wiring.testController = &controller;
    wiring.cardManager = m.table.cardManager;
    return controller;
}
