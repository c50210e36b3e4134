/*
 * Builds the coin counter, the flying coin effect and the controller that ties them to the game,
 * all as objects of one scene. BuildCoinsUi makes the counter first, because the world target
 * follows the counter's coin picture and the effect is given that target. The controller comes
 * last and receives both the effect and the counter. CoinsUiState is separate from these objects
 * and reads the balance from the save record.
 */
#include "scene/CoinsUi.h"

#include "art/EngineAssets.h"
#include "art/PanelSprites.h"
#include "art/SoundBank.h"
#include "art/TablePictures.h"
#include "economy/Coin.h"
#include "economy/CoinController.h"
#include "economy/CoinVFX.h"
#include "economy/CoinsUI.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "player/SaveController.h"
#include "table/SpriteLayers.h"

namespace {

constexpr float kIconSize = 80;
constexpr float kIconInset = 52;
constexpr float kTextInset = 96;

// Keeps the coins' tuning record alive as long as the effect that reads it.
class CoinAssets : public engine::Component {
  public:
    // Its address goes to the coin template and out to the caller, so the record has to live in a
    // component and not on the builder's stack.
    CoinParameters params;
};

// Keeps a world point under a UI element (the splash flies to the counter's coin whatever the window
// size and orientation).
class UiWorldAnchor : public engine::Component {
  public:
    engine::UiRect* rect = nullptr;
    engine::Camera* camera = nullptr;
    float z = 0;

    // Converts the element's centre from screen to world anew on each call, so a resize or a turn
    // needs no event. Does nothing until both pointers are set.
    void Follow() {
        if (!rect || !camera)
            return;
        const engine::Vec2 c = rect->ScreenRect().Center();
        transform().SetPosition(camera->ScreenToWorld({c.x, c.y, z}));
    }
    // Runs at the start too, so the point doesn't wait for the first update to be placed.
    void OnStart() override { Follow(); }
    void OnUpdate() override { Follow(); }
};

}  // namespace

CoinsUiArt MakeCoinsUiArt() {
    CoinsUiArt a;
    a.coin = art::ToSprite(art::Coin(128), "coin", 128);
    art::SoundBank bank;
    a.coinSound = bank.Clip(art::Sound::Coin);
    return a;
}

CoinsUiObjects BuildCoinsUi(engine::Scene& scene, GameController& gameController, engine::Camera& camera,
                            ViewportHandler* viewport, const CoinsUiSettings& s, const CoinsUiArt& art) {
    CoinsUiObjects out;

    // The counter.
    engine::SceneObject& canvasObject = scene.CreateObject("CoinsCanvas");
    out.canvas = &canvasObject.AddComponent<engine::UiLayer>();
    out.canvas->SetSortingLayer(SpriteLayers::MenuOverlay);
    out.canvas->SetSortingOrder(s.uiSortingOrder);
    auto& scaler = canvasObject.AddComponent<engine::UiScaler>();
    scaler.referenceResolution = s.referenceResolution;
    scaler.matchWidthOrHeight = s.matchWidthOrHeight;

    engine::SceneObject& counter = scene.CreateObject("CoinsCounter", &canvasObject);
    counter.AddComponent<engine::UiRect>().Place(s.counterAnchor, s.counterSize, s.counterPosition);
    auto& pill = counter.AddComponent<engine::Image>();
    // Without a supplied picture, a pill is made at the counter's own size. The radius of half the
    // height, 48 for the default 96, rounds its ends into half circles.
    if (art.pill) {
        pill.SetSprite(art.pill);
    } else {
        PanelStyle style;
        style.width = static_cast<int>(s.counterSize.x);
        style.height = static_cast<int>(s.counterSize.y);
        style.radius = s.counterSize.y / 2;
        style.fill = style.fillLow = 0x99000000;
        pill.SetSprite(RoundedPanelSprite(style));
    }
    // The counter only shows a value. With raycastTarget off here and on the coin and the text, it
    // doesn't catch clicks meant for what lies under it.
    pill.raycastTarget = false;

    engine::SceneObject& icon = scene.CreateObject("CoinsCounter/Coin", &counter);
    auto& iconRect = icon.AddComponent<engine::UiRect>();
    iconRect.Place({0, 0.5f}, {kIconSize, kIconSize}, {kIconInset, 0});
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.SetSprite(art.coin);
    iconImage.raycastTarget = false;

    engine::SceneObject& label = scene.CreateObject("CoinsCounter/Text", &counter);
    label.AddComponent<engine::UiRect>().Stretch(kTextInset, 0, 16, 0);
    out.coinsText = &label.AddComponent<engine::Text>();
    out.coinsText->SetFontSize(s.fontSize);
    out.coinsText->SetBold(true);
    out.coinsText->SetColor(engine::Color::White());
    out.coinsText->raycastTarget = false;
    out.coinsUI = &counter.AddComponent<CoinsUI>();
    out.coinsUI->coinsText = out.coinsText;

    // The world point the splash flies to.
    engine::SceneObject& target = scene.CreateObject("CoinsTarget");
    auto& anchor = target.AddComponent<UiWorldAnchor>();
    // Follows the coin picture, not the whole pill. These are plain pointers, so the icon and the
    // camera must stay alive while the target updates.
    anchor.rect = &iconRect;
    anchor.camera = &camera;
    anchor.z = s.coinStartOffset.z;
    out.target = &target;

    // The coin effects, at the bottom centre of the view, with their pool.
    const int coinLayer = engine::SortingLayers::Register(s.coinSortingLayer);
    engine::SceneObject& vfxObject = scene.CreateObject("CoinVFX");
    const engine::Rect view = camera.VisibleWorldRect();
    // The view's y is its bottom edge, so only x needs half the size added: x -5 with w 10 gives
    // 0.
    vfxObject.transform().SetPosition({view.x + view.w / 2, view.y, 0});
    auto& assets = vfxObject.AddComponent<CoinAssets>();
    // A copy, and the pointers taken below refer to it, so later changes to the caller's settings
    // don't reach the coins.
    assets.params = s.coinParams;
    out.coinParams = &assets.params;
    engine::SceneObject& start = scene.CreateObject("CoinStartPos", &vfxObject);
    // Local to the effect's object, so the start point moves along with it.
    start.transform().SetLocalPosition(s.coinStartOffset);

    auto& vfx = vfxObject.AddComponent<CoinVFX>();
    const CoinParameters* params = &assets.params;
    const engine::SpriteRef coinSprite = art.coin;
    const float coinSize = s.coinSize;
    // Captures everything by copy, since the template is kept and may run after BuildCoinsUi has
    // returned, when references to `s` or `art` could dangle.
    vfx.coinTemplate = [params, coinSprite, coinSize, coinLayer](engine::SceneObject& copy) -> Coin& {
        auto& picture = copy.AddComponent<engine::SpriteRenderer>();
        picture.SetSprite(coinSprite);
        picture.SetSize({coinSize, coinSize});
        picture.SetSortingLayer(coinLayer);
        auto& body = copy.AddComponent<engine::Body2D>();
        auto& coin = copy.AddComponent<Coin>();
        coin.coinRB = &body;
        coin.parameters = params;
        return coin;
    };
    vfx.coinSFX = art.coinSound;
    vfx.target = &target;
    vfx.coinStartPos = &start;
    vfx.forceVector = s.forceVector;
    vfx.forceVectorOffesets = s.forceVectorOffesets;
    vfx.animDurations = s.animDurations;
    vfx.viewport = viewport;
    out.coinVFX = &vfx;

    // The coin rule.
    engine::SceneObject& controllerObject = scene.CreateObject("CoinController");
    out.coinController = &controllerObject.AddComponent<CoinController>();
    out.coinController->gameController = &gameController;
    out.coinController->coinVFX = &vfx;
    out.coinController->coinsUI = out.coinsUI;
    return out;
}

nlohmann::json CoinsUiState() {
    const SaveController* save = SaveController::Instance();
    // Reads the record at the time of the call. A result of 0 can mean an empty balance or no save
    // controller.
    return {{"coins", save ? save->playerData.coins : 0}};
}
