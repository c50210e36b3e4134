/*
 * Runs the whole game for shop tests on a temporary data directory of its own, and gathers the log
 * lines it writes. The directory lasts as long as the fixture, so a second Launch in one test
 * starts from the files the first one left. Taps and item lookups read the app's current state, so
 * they need a launched game.
 */
#include "ShopFixture.h"

#include <random>

#include "player/SaveController.h"
#include "scene/GameHooks.h"

ShopFixture::ShopFixture() {
    std::random_device rd;
    dataDir =
        std::filesystem::temp_directory_path() / ("shop-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dataDir);
    _oldSink = engine::Log::SetSink(
        [this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
}

// The order matters: the app goes first, while its log lines still have a sink and its files a
// directory. The old sink returns before logLines is destroyed, since the lambda holds this.
ShopFixture::~ShopFixture() {
    _app.reset();
    engine::Log::SetSink(_oldSink);
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void ShopFixture::Launch(int width, int height, const std::string& store) {
    _app.reset();
    MainSceneSettings settings;
    _app = std::make_unique<testsupport::HeadlessApp>(MakeGameHooks(settings), 12345,
                                                      [&](engine::AppOptions& o) {
                                                          o.dataDir = dataDir.string();
                                                          o.width = width;
                                                          o.height = height;
                                                          o.store = store;
                                                      });
    _scene = FindMainScene(_app->scene());
    ASSERT_NE(_scene, nullptr);
    // Gives the store time to start and deliver purchases still unconfirmed.
    _app->Wait(1.0f);
}

void ShopFixture::TapAt(const nlohmann::json& point) {
    _app->Tap(point["x"].get<float>(), point["y"].get<float>());
}

void ShopFixture::TapButton(const std::string& name) {
    const nlohmann::json b = State()["buttons"][name];
    ASSERT_TRUE(b["interactable"].get<bool>()) << name << " " << b.dump();
    TapAt(b);
}

void ShopFixture::OpenShop(bool coinShop) {
    TapButton("menu");
    _app->Wait(0.8f);
    TapButton(coinShop ? "menuCoinShop" : "menuShop");
    _app->Wait(0.8f);
}

void ShopFixture::Page(const char* tab) {
    TapButton(tab);
    _app->Wait(1.0f);
}

nlohmann::json ShopFixture::Item(const std::string& name) {
    const nlohmann::json state = State();
    for (const auto& item : state["shop"]["items"]) {
        if (item["name"] == name)
            return item;
    }
    // Marks the test failed but does not stop it; the caller gets a null value.
    ADD_FAILURE() << "no item " << name << " in " << State()["shop"].dump();
    return {};
}

void ShopFixture::SetCoins(int coins) {
    // Changes the live record directly, with no purchase and no save requested here.
    SaveController::Instance()->playerData.coins = coins;
}
