/*
 * Builds the shop's scene objects in code, wires them to their controllers and reports their state
 * as JSON. BuildShopUi runs first: it creates the assets, the store and the purchase manager, then
 * the popup with its header, tabs and pages, and returns plain pointers to objects that the scene
 * holds. Those pointers are what the other calls work on: one joins the shop to the menu, another
 * to the ads, and ShopUiState reads them to describe the open page, the packs, the store and the
 * buttons. The skins, product list and button looks sit in one component, because the widgets and
 * managers keep pointers into it.
 */
#include "scene/ShopUi.h"

#include <cmath>
#include <filesystem>

#include "art/ArtLoader.h"
#include "art/EngineAssets.h"
#include "art/IconPictures.h"
#include "art/PanelSprites.h"
#include "art/ShopPictures.h"
#include "economy/shop/IRewardedVideo.h"
#include "economy/shop/ScrollArrow.h"
#include "economy/shop/ShopPopup.h"
#include "economy/shop/ShopSection.h"
#include "economy/shop/ShopSkin.h"
#include "economy/shop/ShopSkinItem.h"
#include "economy/shop/SkinButtonParameters.h"
#include "economy/shop/WallChanger.h"
#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "scene/AdsScene.h"
#include "scene/MenuScreens.h"
#include "scene/MenuWidgets.h"
#include "scene/PopupViews.h"
#include "scene/UiStateJson.h"
#include "sdk/purchasing/SimulatedStore.h"
#include "services/ads/AdsManager.h"
#include "services/ads/policy/GameAds.h"
#include "services/purchasing/PurchaseManager.h"
#include "ui/helpers/Localize.h"
#include "ui/helpers/NestedScrollView.h"
#include "ui/menu/MenuController.h"

using namespace MenuWidgets;
using NEB::Services::Purchasing::PurchaseData;
using NEB::Services::Purchasing::PurchaseManager;
using Shop::ShopMenu;

namespace {

constexpr engine::Color kInk{0.16f, 0.19f, 0.24f, 1};
constexpr engine::Color kTabActive{1, 1, 1, 1};
constexpr engine::Color kTabInactive{0.75f, 0.82f, 0.92f, 1};
constexpr std::uint32_t kBlue = 0xFF3B73B9;
constexpr std::uint32_t kGreen = 0xFF2E9E5B;
constexpr std::uint32_t kPanelBlue = 0xFF24364F;
// The header, the tabs, the pager and the bottom strip are placed from these three heights, so
// changing one moves its neighbours along with it.
constexpr float kHeaderHeight = 150, kTabsHeight = 120, kBottomHeight = 110;
const engine::Vec2 kItemSize{440, 430};
const engine::Vec2 kItemButton{330, 100};
const engine::Vec2 kPackSize{900, 190};

// What the shop's scene objects point at: the skins, the products, the materials and button looks.
class ShopAssets : public engine::Component {
  public:
    // Owns the decks and walls; the two skin pages hold raw pointers to them, so this component
    // has to outlive those pages.
    ShopSkinSet skins;
    PurchaseData purchaseData;
    SkinButtonParameters buttons;
    // Sized for the three tabs from the start: each section keeps a pointer to its entry, and
    // growing the vector later could move the entries away from under those pointers.
    std::vector<ShopSectionMaterials> materials{3};
};

// The free pack's rewarded video, shown by the ads manager.
class RewardedVideoFromAds : public engine::Component, public IRewardedVideo {
  public:
    // Filled in after the component is added, by ConnectShopToAds. While it is null, a request
    // fails at once.
    Services::Ads::AdsManager* ads = nullptr;
    void ShowRewardedVideo(std::function<void(bool)> onShow,
                           std::function<void(std::string)> onFail) override {
        // The failure is reported inside the call itself, before ShowRewardedVideo returns, and
        // onShow is not called.
        if (!ads) {
            onFail("no ads manager");
            return;
        }
        ads->ShowAd(Services::Ads::AdType::RewardedVideo, std::move(onShow), std::move(onFail));
    }
};

// Shows each pack's price as the store gives it, once the store has initialised.
class CoinPackPrices : public engine::Component {
  public:
    // Pairs of the offer's id in the game and the label to fill. The list is read when the store
    // reports, not when the handler is registered, so rows may be added after the component is
    // created.
    std::vector<std::pair<std::string, engine::Text*>> prices;
    void OnCreate() override {
        // The handler captures this, so the subscription is kept in a member and shares the
        // component's lifetime.
        _init = PurchaseManager::OnInitialize.SubscribeScoped(
            [this](bool ok, const PurchaseManager::StoreProducts& p) {
                // Each label starts from a dash and takes a price only if the store reported
                // success and lists the id. After a failure, or for a product the store does not
                // know, the dash replaces the waiting dots.
                for (auto& [id, text] : prices) {
                    std::string shown = "—";
                    for (const auto& product : p) {
                        if (ok && product.definition.id == id)
                            shown = product.metadata.localizedPriceString;
                    }
                    text->SetText(shown);
                }
            });
    }

  private:
    engine::ScopedSubscription _init;
};

// Takes the common button style and changes only its corner radius, so cards, tabs and buttons
// share one look at different sizes.
engine::SpriteRef Panel(int w, int h, std::uint32_t color, float radius) {
    PanelStyle style = PanelStyles::Button(w, h, color);
    style.radius = radius;
    return RoundedPanelSprite(style);
}

// Makes an object of its own for the text, so a label can be placed independently of its parent's
// picture. An empty term is passed where code supplies the text, as with a pack's amount or its
// price.
engine::Text& Label(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                    const std::string& term, float size, bool bold, engine::Color color, engine::Vec2 anchor,
                    engine::Vec2 box, engine::Vec2 position = {0, 0}) {
    engine::UiRect& rect = AddRect(scene, parent, name);
    rect.Place(anchor, box, position);
    return AddLabel(rect.object(), term, size, bold, color);
}

// One skin in a page's grid: preview, name and the use/buy button.
ShopSkinItem* MakeItem(engine::Scene& scene, engine::SceneObject& parent, const SkinButtonParameters& buttons,
                       const engine::SpriteRef& coin) {
    engine::UiRect& cell = AddRect(scene, parent, "ShopItem");
    cell.Place({0, 1}, kItemSize);
    AddPicture(cell.object(),
               Panel(static_cast<int>(kItemSize.x), static_cast<int>(kItemSize.y), 0xFFF4F1EA, 36),
               false)
        .raycastTarget = true;  // a drag on the card scrolls the list
    auto& item = cell.object().AddComponent<ShopSkinItem>();
    engine::UiRect& preview = AddRect(scene, cell.object(), "ShopItem/Preview");
    preview.Place({0.5f, 1}, {330, 242}, {0, -136});
    item.previewImage = &AddPicture(preview.object(), nullptr);
    item.skinName =
        &Label(scene, cell.object(), "ShopItem/Name", "", 36, true, kInk, {0.5f, 0}, {420, 56}, {0, 150});
    engine::UiRect& buttonRect = AddRect(scene, cell.object(), "ShopItem/Button");
    buttonRect.Place({0.5f, 0}, kItemButton, {0, 70});
    // The image gets no sprite here; the blue and green looks reach the item through configData.
    item.useButtonImage = &buttonRect.object().AddComponent<engine::Image>();
    item.useButton = &buttonRect.object().AddComponent<engine::Button>();
    engine::UiRect& icon = AddRect(scene, buttonRect.object(), "ShopItem/Coin");
    icon.Place({0.5f, 0.5f}, {62, 62}, {-70, 0});
    item.priceIcon = &AddPicture(icon.object(), coin);
    item.buttonPriceText = &Label(scene, buttonRect.object(), "ShopItem/Price", "", 46, true,
                                  engine::Color::White(), {0.5f, 0.5f}, {180, 80}, {30, 0});
    item.buttonUsedText = &Label(scene, buttonRect.object(), "ShopItem/Used", "", 42, true,
                                 engine::Color::White(), {0.5f, 0.5f}, {300, 80});
    // The looks are handed over before the first UseItem call, so they are in place when the item
    // takes its not-in-use state. Only a pointer is kept, so the parameters must live as long as
    // the item.
    item.configData = &buttons;
    item.UseItem(false);
    return &item;
}

// What BuildPage hands back. The arrow stays null for a page built without one.
struct Page {
    engine::UiRect* rect = nullptr;
    NestedScrollView* list = nullptr;
    engine::UiRect* content = nullptr;
    Shop::ScrollArrowSection* arrow = nullptr;
};

// Nests three levels: the page, a clipped list view inside it, and the grid content that scrolls
// within the view. The caller puts rows or items into the content; the section is used only when
// the page has an arrow.
Page BuildPage(engine::Scene& scene, engine::SceneObject& pages, const std::string& name, engine::Vec2 cell,
               bool withArrow, ShopSection* section, const engine::SpriteRef& chevron) {
    Page p;
    p.rect = &AddRect(scene, pages, "Shop/Page/" + name);
    engine::UiRect& view = AddRect(scene, p.rect->object(), "Shop/List/" + name);
    view.object().AddComponent<engine::Image>().SetColor({0, 0, 0, 0});  // catches drags between items
    view.object().AddComponent<engine::RectMask>();
    p.list = &view.object().AddComponent<NestedScrollView>();
    // The list moves up and down only, since it sits inside the pager that holds the pages.
    p.list->vertical = true;
    p.list->horizontal = false;
    engine::UiRect& content = AddRect(scene, view.object(), "Shop/List/" + name + "/Content");
    auto& grid = content.object().AddComponent<engine::GridLayout>();
    grid.cellSize = cell;
    grid.spacing = {28, 28};
    grid.paddingTop = 24;
    grid.paddingBottom = 150;  // room for the arrow under the last row
    // The content's height follows its rows. Six skins in two columns make three rows: 24 + 3 ×
    // 430 + 2 × 28 + 150 = 1520 units.
    grid.fitHeight = true;
    p.list->content = &content;
    p.content = &content;
    if (!withArrow)
        return p;
    // A child of the page and not of the list, so it stays in place while the items scroll and the
    // list's mask does not cut it.
    engine::UiRect& arrowRect = AddRect(scene, p.rect->object(), "Shop/Arrow/" + name);
    arrowRect.Place({1, 0}, {120, 120}, {-90, 80});
    arrowRect.object().AddComponent<engine::Image>().SetSprite(Panel(120, 120, kBlue, 60));
    auto& button = arrowRect.object().AddComponent<engine::Button>();
    engine::UiRect& image = AddRect(scene, arrowRect.object(), "Shop/Arrow/" + name + "/Image");
    image.Place({0.5f, 0.5f}, {84, 84});
    auto& arrow = arrowRect.object().AddComponent<Shop::ScrollArrowSection>();
    arrow.scrollView = p.list;
    arrow.arrowButton = &button;
    arrow.arrowImage = &AddPicture(image.object(), chevron);
    arrow.section = section;
    p.arrow = &arrow;
    return p;
}

}  // namespace

// The order of the steps matters. The assets come first because later objects point into them, the
// sections come before the pages because the arrows take them, and the popup comes last because it
// is given the finished sections, pager and controller.
ShopUiObjects BuildShopUi(engine::Scene& scene, const ShopUiInputs& in, const ShopUiSettings& s) {
    ShopUiObjects o;
    auto& assets = scene.CreateObject("ShopAssets").AddComponent<ShopAssets>();
    // Stands in when no classic deck is given. It is static so that a reference to it stays valid
    // after this function returns.
    static const DeckSkin kNoDeck;
    assets.skins = MakeShopSkins(in.classicDeck ? *in.classicDeck : kNoDeck, in.art);
    o.skins = &assets.skins;
    // Each offer becomes a consumable product, the kind that can be bought again after it has been
    // used up. The same offers also fill the store's catalogue and the pack rows, so the three
    // lists agree.
    for (const auto& offer : s.offers)
        assets.purchaseData.products.push_back(
            {offer.id, offer.googlePlayId, offer.appStoreId, sdk::purchasing::ProductType::Consumable});
    o.purchaseData = &assets.purchaseData;
    // Drawn once at the exact button size and shared by the items on both skin pages.
    assets.buttons.blueSprite =
        Panel(static_cast<int>(kItemButton.x), static_cast<int>(kItemButton.y), kBlue, 34);
    assets.buttons.greenSprite =
        Panel(static_cast<int>(kItemButton.x), static_cast<int>(kItemButton.y), kGreen, 34);
    // The shop's own pictures are made later like its skins: nothing of it shows before it opens.
    const engine::SpriteRef chevron = art::SpriteLater(
        in.art, "chevron 96", {96, 96}, [] { return art::Chevron(96); }, "chevron");

    // The app store and the purchase manager.
    engine::SceneObject& storeObject = scene.CreateObject("SimulatedStore");
    o.store = &storeObject.AddComponent<sdk::purchasing::SimulatedStore>();
    // The mode and the ledger file depend on the runtime. Without one the store keeps its own
    // defaults, and the purchase manager further down gets no preferences.
    if (in.runtime) {
        sdk::purchasing::ParseSimulatedStoreMode(in.runtime->options().store, o.store->mode);
        o.store->ledgerFile = std::filesystem::path(in.runtime->dataDir()) / "store-sim.json";
    }
    // The simulated store lists its goods under the Google Play ids, not the game's own ids; the
    // product list above holds both. The first default offer is titled "100 coins".
    for (const auto& offer : s.offers)
        o.store->catalogue.push_back(
            {offer.googlePlayId, std::to_string(offer.coins) + " coins", offer.price, offer.priceText});
    // With the default orders the dialog (110) lies above the shop (80) and the loading sheet
    // (85), so it is not hidden behind either.
    sdk::purchasing::BuildSimulatedStoreDialog(scene, *o.store, s.sortingLayer, s.storeDialogOrder);
    o.purchaseManager = &scene.CreateObject("PurchaseManager").AddComponent<PurchaseManager>();
    o.purchaseManager->store = o.store;
    o.purchaseManager->purchaseData = &assets.purchaseData;
    o.purchaseManager->preferences = in.runtime ? &in.runtime->preferences() : nullptr;

    // The popup: a panel over nearly the whole safe screen.
    PopupViews::FrameOptions frame;
    frame.name = "ShopPopup";
    frame.sortingLayer = s.sortingLayer;
    frame.sortingOrder = s.shopOrder;
    frame.landscapeScale = 1;
    const PopupViews::PopupFrame f = PopupViews::BuildFrame(scene, frame);
    o.canvas = f.canvas;
    f.panel->Stretch(30, 40, 30, 60);
    // Replaces the picture on the frame's panel with a dialog sprite in the shop's proportions.
    f.panel->object().GetComponent<engine::Image>()->SetSprite(
        RoundedPanelSprite(PanelStyles::Dialog(1000, 1700)));
    engine::SceneObject& panel = f.panel->object();

    // Header: the ribbon with the title and the close button.
    engine::UiRect& header = AddRect(scene, panel, "Shop/Header");
    header.SetAnchors({0, 1}, {1, 1});
    // Measured from the panel's top edge: the header runs from -160 to -10, which is 150 units
    // high, with 20 left free at each side.
    header.SetOffsets({20, -kHeaderHeight - 10}, {-20, -10});
    // Both ribbon pictures are prepared here because the popup receives the two of them and the
    // one header image. Their keys differ in one digit; with equal keys they would share one cache
    // entry.
    const engine::SpriteRef side = art::SpriteLater(
        in.art, "shopHeader 0 1000x150", {1000, 150}, [] { return art::ShopHeader(false); },
        "shopHeaderSide");
    const engine::SpriteRef centre = art::SpriteLater(
        in.art, "shopHeader 1 1000x150", {1000, 150}, [] { return art::ShopHeader(true); },
        "shopHeaderCentre");
    // The ribbon on a child of its own: mirroring it must not move the title or the close button.
    engine::UiRect& ribbon = AddRect(scene, header.object(), "Shop/Header/Ribbon");
    engine::Image& headerImage = AddPicture(ribbon.object(), side, false);
    Label(scene, header.object(), "Shop/Title", "Shop/Title", 64, true, engine::Color::White(), {0.5f, 0.5f},
          {520, 120});
    engine::UiRect& closeRect = AddRect(scene, header.object(), "Shop/Close");
    closeRect.Place({1, 0.5f}, {110, 110}, {-75, 0});
    IconButton close =
        BuildIconButton(scene, closeRect.object(), "Shop/CloseButton", 0xFFC4473F, {110, 110},
                        art::SpriteLater(  // the same key as the table's icon: made once, shared
                            in.art, art::IconKey(art::Icon::Close, 96), {96, 96},
                            [] { return art::IconImage(art::Icon::Close, 96); }, "shopClose"),
                        "", 0);
    o.close = close.button;

    // Tabs.
    engine::UiRect& tabs = AddRect(scene, panel, "Shop/Tabs");
    tabs.SetAnchors({0, 1}, {1, 1});
    // Runs from -290 to -170, so 10 units stay free under the header, which ends at -160.
    tabs.SetOffsets({20, -kHeaderHeight - kTabsHeight - 20}, {-20, -kHeaderHeight - 20});
    // The position in these arrays is the tab's index throughout: the pages below, the sections
    // handed to them and the tab names in ShopUiState rely on the order Coins, Cards, Walls.
    // Reordering one means reordering the rest.
    const char* tabTerms[3] = {"Shop/Coins", "Shop/Cards", "Shop/Walls"};
    const ShopMenu menus[3] = {ShopMenu::Coins, ShopMenu::Cards, ShopMenu::Walls};
    engine::SceneObject& sectionsObject = scene.CreateObject("Shop/Sections", &panel);
    for (int i = 0; i < 3; ++i) {
        engine::UiRect& tab = AddRect(scene, tabs.object(), std::string("Shop/Tab/") + tabTerms[i]);
        // The divisor is a float on purpose: the middle tab spans 1/3 to 2/3, while whole-number
        // division would give 0 for each left edge. The inset of 8 on both sides leaves 16 units
        // between neighbours.
        tab.SetAnchors({i / 3.0f, 0}, {(i + 1) / 3.0f, 1});
        tab.SetOffsets({8, 0}, {-8, 0});
        tab.object().AddComponent<engine::Image>().SetSprite(Panel(300, 110, kPanelBlue, 30));
        auto& button = tab.object().AddComponent<engine::Button>();
        engine::Text& label = Label(scene, tab.object(), std::string("Shop/TabLabel/") + tabTerms[i],
                                    tabTerms[i], 46, false, kTabInactive, {0.5f, 0.5f}, {300, 100});
        // Relies on AddLabel having put a Localize component on the label's object; the result is
        // used without a null check.
        auto& localize = *label.object().GetComponent<GameLocalization::Localize>();
        localize.materials = {{"TabActive", kTabActive, true}, {"TabInactive", kTabInactive, false}};
        ShopSectionMaterials& materials = assets.materials[static_cast<std::size_t>(i)];
        materials.activeTerm = "Shop/TabActiveMaterial";
        materials.inactiveTerm = "Shop/TabInactiveMaterial";
        auto& section = scene.CreateObject(std::string("Shop/Section/") + tabTerms[i], &sectionsObject)
                            .AddComponent<ShopSection>();
        section.shopMenu = menus[i];
        section.button = &button;
        section.buttonText = &label;
        section.materials = &materials;
        o.sections.push_back(&section);
        o.tabs.push_back(&button);
    }

    // The pager between the tabs and the bottom strip.
    engine::UiRect& pagerRect = AddRect(scene, panel, "Shop/Pager");
    // The bottom margin is 110 + 20 = 130 and the top margin 150 + 120 + 40 = 310. That leaves 15
    // units above the bottom strip, which ends at 115, and 20 below the tabs, which end at 290.
    pagerRect.Stretch(20, kBottomHeight + 20, 20, kHeaderHeight + kTabsHeight + 40);
    pagerRect.object().AddComponent<engine::RectMask>();
    o.pager = &pagerRect.object().AddComponent<engine::PagedScrollView>();
    o.pager->transitionSpeed = ShopPopup::kNormalSpeed;
    engine::UiRect& pages = AddRect(scene, pagerRect.object(), "Shop/Pages");
    o.pager->content = &pages;
    // The pages are added in tab order. The coins page gets no arrow, so the section passed to it
    // goes unused.
    const Page coinsPage =
        BuildPage(scene, pages.object(), "Coins", kPackSize, false, o.sections[0], chevron);
    const Page cardsPage = BuildPage(scene, pages.object(), "Cards", kItemSize, true, o.sections[1], chevron);
    const Page wallsPage = BuildPage(scene, pages.object(), "Walls", kItemSize, true, o.sections[2], chevron);
    o.lists = {coinsPage.list, cardsPage.list, wallsPage.list};
    // The coins page has no entry here, so the indexes are shifted against the lists: arrows[0]
    // belongs to lists[1], the cards.
    o.arrows = {cardsPage.arrow, wallsPage.arrow};

    // The coin store: the free pack, then the packs for sale.
    auto& controller = scene.CreateObject("PurchaseController").AddComponent<PurchaseController>();
    o.purchaseController = &controller;
    controller.manager = o.purchaseManager;
    controller.coins = in.coinsUI;
    controller.coinVFX = in.coinVFX;
    // A first value that may be null; ConnectShopToAds replaces it when there is an ads manager.
    controller.adsManager = in.rewardedVideo;
    controller.rotationDuration = s.rotationDuration;
    controller.fadeParameters = s.loadingFade;
    auto& prices = controller.object().AddComponent<CoinPackPrices>();
    // Builds one row of the coins page and returns its buy button and price label, so the caller
    // can register them with the controller and the price list. The free pack and the paid packs
    // share it.
    const auto packRow = [&](const std::string& name, const std::string& amountText,
                             const std::string& priceTerm, std::uint32_t color,
                             int coinsShown) -> std::pair<engine::Button*, engine::Text*> {
        engine::UiRect& row = AddRect(scene, coinsPage.content->object(), "Shop/Pack/" + name);
        row.Place({0, 1}, kPackSize);
        row.object().AddComponent<engine::Image>().SetSprite(
            Panel(static_cast<int>(kPackSize.x), static_cast<int>(kPackSize.y), 0xFFF4F1EA, 40));
        for (int c = 0; c < coinsShown; ++c) {
            engine::UiRect& coinRect = AddRect(scene, row.object(), "Shop/Pack/" + name + "/Coin");
            // Each further coin is shifted 42 right and 10 down, so the 110-wide pictures overlap
            // like a small pile: x is 110, 152, 194 and y is 8, -2, -12.
            coinRect.Place({0, 0.5f}, {110, 110}, {110.0f + c * 42, 8.0f - c * 10});
            AddPicture(coinRect.object(), in.coin);
        }
        Label(scene, row.object(), "Shop/Pack/" + name + "/Amount", "", 54, true, kInk, {0, 0.5f}, {360, 100},
              {430, 0})
            .SetText(amountText);
        engine::UiRect& buttonRect = AddRect(scene, row.object(), "Shop/Pack/" + name + "/Button");
        buttonRect.Place({1, 0.5f}, {300, 120}, {-180, 0});
        buttonRect.object().AddComponent<engine::Image>().SetSprite(Panel(300, 120, color, 40));
        auto& button = buttonRect.object().AddComponent<engine::Button>();
        engine::Text& price = Label(scene, buttonRect.object(), "Shop/Pack/" + name + "/Price", priceTerm, 44,
                                    true, engine::Color::White(), {0.5f, 0.5f}, {280, 100});
        return {&button, &price};
    };
    // Its label comes from a localised term, and the row is kept out of the price list, so the
    // store's report leaves the label alone.
    const auto free = packRow("Free", "+" + std::to_string(s.freeCoins), "Shop/FreeCoins", 0xFFE08A1E, 1);
    controller.freePack = {"free", s.freeCoins, free.first};
    o.freeCoins = free.first;
    for (std::size_t i = 0; i < s.offers.size(); ++i) {
        const auto& offer = s.offers[i];
        // The pile grows with the offer's place in the list and stops at three coins: the first
        // offer shows 1, the second 2, and the third and later ones 3.
        const auto pack =
            packRow(offer.id, std::to_string(offer.coins), "", kGreen, std::min(3, static_cast<int>(i) + 1));
        // Shown until the store reports; CoinPackPrices then writes the price or a dash.
        pack.second->SetText("…");
        // The controller's packs and packPrices grow together, one entry per offer, because
        // ShopUiState pairs them by index.
        controller.packs.push_back({offer.id, offer.coins, pack.first});
        prices.prices.emplace_back(offer.id, pack.second);
        o.packPrices.push_back(pack.second);
    }

    // The loading overlay: its own layer over the shop, a dimming sheet and the spinning indicator.
    engine::SceneObject& loadingObject = scene.CreateObject("LoadingCanvas");
    o.loadingCanvas = &AddLayer(loadingObject, s.sortingLayer, s.loadingOrder, {1080, 1920}, 0.5f);
    loadingObject.AddComponent<engine::UiRect>();
    // One opacity for the whole overlay, so the sheet and the spinner can fade together.
    auto& group = loadingObject.AddComponent<engine::GroupOpacity>();
    engine::UiRect& sheet = AddRect(scene, loadingObject, "Loading/Sheet");
    sheet.object().AddComponent<engine::Image>().SetColor({0, 0, 0, 0.55f});
    engine::UiRect& spinner = AddRect(scene, loadingObject, "Loading/Indicator");
    spinner.Place({0.5f, 0.5f}, {200, 200});
    AddPicture(spinner.object(),
               art::SpriteLater(
                   in.art, "spinner 200", {200, 200}, [] { return art::LoadingSpinner(200); }, "spinner"));
    // Starts switched off and is handed to the controller. Left on, the dark sheet would lie over
    // the shop from the beginning.
    o.loadingCanvas->SetEnabled(false);
    controller.loadingCanvas = o.loadingCanvas;
    controller.loadingCanvasGroup = &group;
    controller.loadingIndicator = &spinner.object();

    // The bottom strip.
    engine::UiRect& bottom = AddRect(scene, panel, "Shop/Bottom");
    bottom.SetAnchors({0, 0}, {1, 0});
    // Spans 15 to 115 above the panel's lower edge, just below the pager's start at 130.
    bottom.SetOffsets({20, 15}, {-20, 15 + kBottomHeight - 10});
    const auto linkButton = [&](const char* term, float anchorX) {
        engine::UiRect& r = AddRect(scene, bottom.object(), std::string("Shop/Bottom/") + term);
        // Each button takes 0.32 of the width around its centre. Centres at 0.17, 0.5 and 0.83
        // give 0.01–0.33, 0.34–0.66 and 0.67–0.99, so they do not touch.
        r.SetAnchors({anchorX - 0.16f, 0}, {anchorX + 0.16f, 1});
        r.object().AddComponent<engine::Image>().SetSprite(Panel(300, 90, 0xFF56657A, 30));
        auto& b = r.object().AddComponent<engine::Button>();
        Label(scene, r.object(), std::string("Shop/Bottom/") + term + "/Label", term, 36, true,
              engine::Color::White(), {0.5f, 0.5f}, {300, 80});
        return &b;
    };
    o.terms = linkButton("Shop/Terms", 0.17f);
    o.privacy = linkButton("Shop/Privacy", 0.5f);
    o.restore = linkButton("Shop/Restore", 0.83f);

    // The skin pages.
    const auto itemTemplate = [&scene, &assets, coin = in.coin](engine::SceneObject& parent) {
        return MakeItem(scene, parent, assets.buttons, coin);
    };
    auto& cards = scene.CreateObject("ShopCard").AddComponent<ShopCard>();
    cards.cardSpriteSetter = in.cardSpriteSetter;
    auto& walls = scene.CreateObject("ShopWall").AddComponent<ShopWall>();
    o.wallChanger = &walls.object().AddComponent<WallChanger>();
    o.wallChanger->background = in.background;
    o.wallChanger->darkOverlay = in.backgroundOverlay;
    walls.wallChanger = o.wallChanger;
    // The casts give both pages the same base type, which the braced list needs; the shared fields
    // are then set in one place.
    for (auto* page : {static_cast<ShopSkin*>(&cards), static_cast<ShopSkin*>(&walls)}) {
        page->coinsUI = in.coinsUI;
        page->itemTemplate = itemTemplate;
    }
    // The page gets raw pointers in the set's order, while ownership stays with the assets.
    for (const auto& deck : assets.skins.decks)
        cards.skins.push_back(deck.get());
    cards.defaultSkin = assets.skins.defaultDeck;
    cards.scrollContent = &cardsPage.content->object();
    for (const auto& wall : assets.skins.walls)
        walls.skins.push_back(wall.get());
    walls.defaultSkin = assets.skins.defaultWall;
    walls.scrollContent = &wallsPage.content->object();
    o.cards = &cards;
    o.walls = &walls;

    // Sits on the frame's root and ties the parts together. The sections are copied as a list of
    // pointers, so one added to the returned objects later would not reach the popup.
    auto& popup = f.root->AddComponent<ShopPopup>();
    popup.animParams = in.popupParams;
    popup.popup = f.popup;
    popup.popupCanvas = f.canvas;
    popup.hideButton = o.close;
    popup.purchaseController = &controller;
    popup.sections = o.sections;
    popup.pager = o.pager;
    popup.underlay = in.underlay;
    popup.headerImage = &headerImage;
    popup.headerSideSprite = side;
    popup.headerCenterSprite = centre;
    popup.bottomPart = &bottom.object();
    popup.termsButton = o.terms;
    popup.termsOfServiceURL = s.termsOfServiceURL;
    popup.policyButton = o.privacy;
    popup.privacyPolicyURL = s.privacyPolicyURL;
    popup.restorePurchases = o.restore;
    o.popup = &popup;
    return o;
}

// Does nothing if either the menu or the popup is absent. Call it once: the buttons are appended
// without a check, so a second call would list them twice.
void ConnectShopToMenu(const ShopUiObjects& shop, MenuScreens::Objects& screens) {
    MenuController* menu = screens.menu;
    if (!menu || !shop.popup)
        return;
    ShopPopup* popup = shop.popup;
    menu->shopPopup = popup;
    // The function captures the popup's pointer, not the shop argument, since the menu keeps it
    // after this call ends. The popup must outlive the menu's use of it.
    menu->forceCoinsMenu = [popup] { popup->ForceMenu(ShopMenu::Coins); };
    for (auto* list : {&menu->startButtons, &menu->gameButtons}) {
        list->push_back(screens.shopButton);
        list->push_back(screens.coinsShopButton);
    }
}

namespace {

nlohmann::json ButtonPoint(const engine::Button* button) {
    return ButtonStateJson(button);
}

}  // namespace

// Reads the objects without changing them. Without a popup the result is an empty object, with
// none of the three fields.
nlohmann::json ShopUiState(const ShopUiObjects& o) {
    using nlohmann::json;
    if (!o.popup)
        return json::object();
    const ShopMenu page = o.popup->currentMenu();
    json items = json::array();
    // The items come from the skin page that is open. On the coins page the pointer is null and
    // the list stays empty. The casts are needed because the two page types differ.
    const ShopSkin* skins = page == ShopMenu::Cards   ? static_cast<const ShopSkin*>(o.cards)
                            : page == ShopMenu::Walls ? static_cast<const ShopSkin*>(o.walls)
                                                      : nullptr;
    if (skins) {
        for (const auto& [item, skin] : skins->items()) {
            json b = ButtonPoint(item->useButton);
            // The position and the interactable flag are copied out of the button's own state, so
            // each item is one flat record.
            items.push_back({{"name", skin->skinName},
                             {"guid", skin->guid.ToString()},
                             {"price", skin->price},
                             {"face", ToString(item->face())},
                             {"x", b["x"]},
                             {"y", b["y"]},
                             {"interactable", b["interactable"]}});
        }
    }
    json packs = json::array();
    if (o.purchaseController) {
        const auto& list = o.purchaseController->packs;
        for (std::size_t i = 0; i < list.size(); ++i) {
            json b = ButtonPoint(list[i].button);
            packs.push_back({{"id", list[i].id},
                             {"coins", list[i].coinsAmount},
                             {"price", i < o.packPrices.size() ? o.packPrices[i]->text() : ""},
                             {"x", b["x"]},
                             {"y", b["y"]},
                             {"interactable", b["interactable"]}});
        }
    }
    json shop = {{"open", o.popup->isVisible},
                 {"page", Shop::ToString(page)},
                 {"items", items},
                 {"packs", packs},
                 {"loading", o.purchaseController && o.purchaseController->loadingShown()}};
    // Stays an empty object when there is no store. With a store, the dialog field is null while
    // no product is being offered.
    json store = json::object();
    if (o.store) {
        const sdk::purchasing::Product* p = o.store->dialogProduct();
        store = {{"initialized", PurchaseManager::IsInitialized()},
                 {"dialog", p ? json{{"product", p->metadata.localizedTitle},
                                     {"price", p->metadata.localizedPriceString}}
                              : json(nullptr)},
                 {"unconfirmed", o.store->unconfirmedCount()}};
    }
    // The keys are present whether or not the button exists: a short list or a missing object
    // passes null to ButtonPoint. Arrow 0 is the cards page and arrow 1 the walls page.
    json buttons = {{"shopTabCoins", ButtonPoint(o.tabs.size() > 0 ? o.tabs[0] : nullptr)},
                    {"shopTabCards", ButtonPoint(o.tabs.size() > 1 ? o.tabs[1] : nullptr)},
                    {"shopTabWalls", ButtonPoint(o.tabs.size() > 2 ? o.tabs[2] : nullptr)},
                    {"storeBuy", ButtonPoint(o.store ? o.store->dialog.buy : nullptr)},
                    {"storeCancel", ButtonPoint(o.store ? o.store->dialog.cancel : nullptr)},
                    {"freeCoins", ButtonPoint(o.freeCoins)},
                    {"restore", ButtonPoint(o.restore)},
                    {"shopClose", ButtonPoint(o.close)},
                    {"shopArrowCards",
                     ButtonPoint(o.arrows.size() > 0 && o.arrows[0] ? o.arrows[0]->arrowButton : nullptr)},
                    {"shopArrowWalls",
                     ButtonPoint(o.arrows.size() > 1 && o.arrows[1] ? o.arrows[1]->arrowButton : nullptr)}};
    // A braced list of pairs that each begin with a string becomes a JSON object, so this yields
    // three named fields and not nested arrays.
    return {{"shop", shop}, {"store", store}, {"buttons", buttons}};
}

// The two halves are independent: the video needs the ads manager, the purchase events need the ad
// policy, and either may be missing. Without a purchase controller nothing is connected.
void ConnectShopToAds(const ShopUiObjects& shop, const AdsObjects& ads) {
    PurchaseController* store = shop.purchaseController;
    if (!store)
        return;
    if (ads.manager) {
        // The adapter is added to the controller's own object, and its address replaces the
        // rewarded video given at build time.
        auto& video = store->object().AddComponent<RewardedVideoFromAds>();
        video.ads = ads.manager;
        store->adsManager = &video;
    }
    if (ads.gameAds)
        ads.gameAds->purchaseController = {&store->OnPurchaseStart, &store->OnPurchaseComplete};
}
