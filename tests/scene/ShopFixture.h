#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "scene/MainScene.h"
#include "support/HeadlessApp.h"

// The whole game in the headless harness on a data folder the fixture owns, so a test can start the
// game again on the same record; presses go through the real input path at the buttons' places from
// the state line.
class ShopFixture : public ::testing::Test {
  public:
    ShopFixture();
    ~ShopFixture() override;

    // Starts (or starts again) the game, on the start screen after the store has initialised.
    void Launch(int width = 540, int height = 960, const std::string& store = "sim");
    void Quit() { _app.reset(); }
    testsupport::HeadlessApp& app() { return *_app; }
    const MainScene& m() const { return *_scene; }
    nlohmann::json State() { return _app->State(); }
    // Taps the button of that name in the state line (fails the test when it cannot be pressed).
    void TapButton(const std::string& name);
    void TapAt(const nlohmann::json& point);
    void OpenShop(bool coinShop = false);
    void Page(const char* tab);  // "shopTabCoins", "shopTabCards", "shopTabWalls"
    // The item of the visible page with that name.
    nlohmann::json Item(const std::string& name);
    void SetCoins(int coins);
    std::vector<std::string> logLines;

    std::filesystem::path dataDir;

  private:
    std::unique_ptr<testsupport::HeadlessApp> _app;
    const MainScene* _scene = nullptr;
    engine::Log::Sink _oldSink;
};
