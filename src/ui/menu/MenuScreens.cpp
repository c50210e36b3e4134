/*
 * Builds the start screen, the top bar and the in-game menu as scene objects and connects them to
 * the components that run them. Build calls the three builders in turn; each takes sizes and
 * timings from Settings, outside objects from Inputs, and records what it made in Objects, where
 * later builders find it. The controllers are wired through plain pointers, so a button or picture
 * has to exist before the component that uses it is filled in. Several inputs are optional, and
 * their wiring is skipped when they are null.
 */
#include "ui/menu/MenuScreens.h"

#include <string>

#include "art/EngineAssets.h"
#include "art/IconPictures.h"
#include "economy/CoinsUI.h"
#include "engine/core/Scene.h"
#include "engine/system/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "ui/audio/AudioController.h"
#include "ui/helpers/Localize.h"
#include "ui/helpers/PanelSprites.h"
#include "ui/menu/MenuController.h"
#include "ui/menu/MenuPictures.h"
#include "ui/menu/MenuTexts.h"
#include "ui/menu/MenuWidgets.h"
#include "ui/menu/ScalerMirror.h"
#include "ui/menu/StartScreen.h"
#include "ui/menu/StartScreenUI.h"
#include "ui/menu/TopBarUI.h"
#include "ui/popups/ConfirmationPopup.h"
#include "ui/popups/Underlay.h"

namespace MenuScreens {
namespace {

using namespace MenuWidgets;

constexpr int kIconPixels = 128;
constexpr engine::Color kHintColor{1, 1, 1, 0.92f};

engine::SpriteRef IconSprite(art::Icon icon) {
    // The icon's number goes into the sprite name, so different icons get different names.
    return art::ToSprite(art::IconImage(icon, kIconPixels), "menuIcon" + std::to_string(static_cast<int>(icon)));
}

// A layer of its own that lays out like the main UI layer.
engine::UiLayer& ScreenLayer(engine::SceneObject& object, const Inputs& in, const Settings& s, int order) {
    engine::UiLayer& layer =
        AddLayer(object, in.sortingLayer, order, s.referenceResolution, s.matchWidthOrHeight);
    // Without a main scaler the layer keeps the resolution and match weight it was just given from
    // the settings.
    if (in.mainScaler) {
        auto& mirror = object.AddComponent<ScalerMirror>();
        mirror.source = in.mainScaler;
    }
    return layer;
}

void BuildStartScreen(engine::Scene& scene, const Inputs& in, const Settings& s, Objects& o) {
    engine::SceneObject& canvasObject = scene.CreateObject("StartScreenCanvas");
    o.startScreenCanvas = &ScreenLayer(canvasObject, in, s, s.startScreenOrder);
    canvasObject.AddComponent<engine::GroupOpacity>();

    // The logo hangs from the top of the screen; StartScreenUI scales it about that edge.
    engine::UiRect& logoRect = AddRect(scene, canvasObject, "StartScreen/Logo");
    // With the pivot on the top edge, the offset below measures from the screen's top to the
    // logo's top, whatever the logo's height.
    logoRect.SetPivot({0.5f, 1});
    logoRect.Place({0.5f, 1}, s.logoSize, {0, -s.logoTop});
    o.logo = &AddPicture(logoRect.object(),
                         art::ToSprite(MenuPictures::Logo(static_cast<int>(s.logoSize.x),
                                                          static_cast<int>(s.logoSize.y)),
                                       "logo"));

    const engine::Vec2 middle{0.5f, 0.5f};
    IconButton play = BuildIconButton(scene, canvasObject, "StartScreen/Play", kPlayColor, s.bigButtonSize,
                                      IconSprite(art::Icon::NewGame), MenuTexts::kPlay, 68);
    play.button->object().GetComponent<engine::UiRect>()->Place(middle, s.bigButtonSize, {0, s.playY});
    o.playButton = play.button;

    IconButton cont =
        BuildIconButton(scene, canvasObject, "StartScreen/Continue", kContinueColor, s.bigButtonSize,
                        IconSprite(art::Icon::Play), MenuTexts::kContinue, 60);
    cont.button->object().GetComponent<engine::UiRect>()->Place(middle, s.bigButtonSize, {0, s.continueY});
    cont.button->object().SetActive(false);
    o.continueButton = cont.button;

    // The sign-in area takes the play button's place; the provider buttons join the guest one later.
    engine::UiRect& login = AddRect(scene, canvasObject, "StartScreen/Login");
    // The area is 520 high around playY - 60, so it reaches from playY + 200 down to playY - 320.
    login.Place(middle, {960, 520}, {0, s.playY - 60});
    o.loginButtonsParent = &login.object();
    engine::UiRect& hint = AddRect(scene, login.object(), "StartScreen/Login/Hint");
    // Centred 65 below the area's top edge, the 130 high hint fills exactly the first 130 units.
    hint.Place({0.5f, 1}, {960, 130}, {0, -65});
    AddLabel(hint.object(), MenuTexts::kSignInHint, 44, false, kHintColor);
    IconButton guest =
        BuildIconButton(scene, login.object(), "StartScreen/Guest", kGuestColor, s.bigButtonSize,
                        art::ToSprite(MenuPictures::GuestIcon(kIconPixels), "guestIcon"), MenuTexts::kGuest, 54);
    // The centre lies below the hint's 130, a gap of 60 and half the button. A button 150 high is
    // centred at -265, so its top is at -190.
    guest.button->object().GetComponent<engine::UiRect>()->Place({0.5f, 1}, s.bigButtonSize,
                                                                 {0, -60 - 130 - s.bigButtonSize.y / 2});
    o.guestButton = guest.button;
    login.object().SetActive(false);  // shown before the first frame to a player who is not signed in

    engine::SceneObject& screenObject = scene.CreateObject("StartScreen");
    StartScreen& screen = screenObject.AddComponent<StartScreen>();
    // This block has to follow the building steps above, because it copies the pointers they
    // stored in the objects record.
    screen.gameController = in.gameController;
    screen.confirmationPopup = in.confirmationPopup;
    screen.startScreenCanvas = o.startScreenCanvas;
    screen.backgroundCanvas = in.backgroundCanvas;
    screen.loginButtonsParent = o.loginButtonsParent;
    screen.playButton = o.playButton;
    screen.continueButton = o.continueButton;
    screen.guestButton = o.guestButton;
    screen.logo = o.logo;
    screen.fadeDration = s.fadeDration;
    screen.fadeEase = s.fadeEase;
    o.startScreen = &screen;

    o.startScreenUI = &screenObject.AddComponent<StartScreenUI>();
    o.startScreenUI->logoRect = &logoRect;
    o.startScreenUI->logoScale = s.logoScale;

    if (in.confirmationMessage) {
        // The message label comes from outside; only the term of its question is attached here.
        auto& localize = in.confirmationMessage->object().AddComponent<GameLocalization::Localize>();
        localize.term = MenuTexts::kNewGameQuestion;
    }
}

void BuildTopBar(engine::Scene& scene, const Inputs& in, const Settings& s, Objects& o) {
    engine::SceneObject* parent = in.parent ? &in.parent->object() : nullptr;
    if (!parent) {
        // No main UI layer to join: a layer of its own over the start screen.
        parent = &scene.CreateObject("TopBarCanvas");
        ScreenLayer(*parent, in, s, s.startScreenOrder + 10);
    }
    engine::UiRect& bar = AddRect(scene, *parent, "TopBar");
    // Anchored to the full width of the top edge, the bar grows downwards: a height of 140 puts
    // its lower edge at -140.
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetOffsets({0, -s.topBarHeight}, {0, 0});
    o.topBarRect = &bar;
    PanelStyle shade;
    shade.width = 16;
    shade.height = 64;
    shade.radius = 0;
    shade.fill = 0x66000000;
    shade.fillLow = 0x00000000;
    AddPicture(bar.object(), RoundedPanelSprite(shade), false);

    // The headers: the coin counter's slot on the left, the menu button on the right.
    engine::UiRect& coins = AddRect(scene, bar.object(), "TopBar/Coins");
    coins.SetAnchors({0, 0}, {0, 1});
    // With a margin of 40 and a slot width of 300, the slot covers 40 to 340 from the bar's left
    // edge.
    coins.SetOffsets({s.headerMargin, 0}, {s.headerMargin + s.coinsSlotWidth, 0});
    o.coinsSlot = &coins;
    if (in.coinsUI) {
        engine::SceneObject& counter = in.coinsUI->object();
        if (auto* rect = counter.GetComponent<engine::UiRect>()) {
            // The size is read before Place gives the counter a new anchor, so the counter keeps
            // the dimensions it came with.
            const engine::Vec2 size = rect->sizeDelta();
            counter.transform().SetParent(&coins.transform());
            // Half the width as offset puts the counter's left edge on the slot's left edge: 200
            // wide, it is centred at 100 and covers 0 to 200.
            rect->Place({0, 0.5f}, size, {size.x / 2, 0});
        }
    }

    // The menu button is a square that fills what the portrait paddings leave of the bar: a height
    // of 140 with paddings of 20 and 20 gives 100.
    const float side = s.topBarHeight - s.topBotPortrait.x - s.topBotPortrait.y;
    engine::UiRect& menuSlot = AddRect(scene, bar.object(), "TopBar/MenuSlot");
    menuSlot.SetAnchors({1, 0}, {1, 1});
    menuSlot.SetOffsets({-s.headerMargin - side, 0}, {-s.headerMargin, 0});
    IconButton menu = BuildIconButton(scene, menuSlot.object(), "TopBar/MenuButton", kTopButtonColor,
                                      {side, side}, IconSprite(art::Icon::Menu), "", 0);
    // The side is derived from the portrait paddings alone, so the picture must keep its
    // proportions if the slot takes another shape.
    menu.button->object().GetComponent<engine::Image>()->preserveAspect = true;
    o.menuButton = menu.button;

    engine::SceneObject& layoutObject = scene.CreateObject("TopBarUI", &bar.object());
    o.topBar = &layoutObject.AddComponent<TopBarUI>();
    o.topBar->positionOffset = s.positionOffset;
    o.topBar->canvasRect = &bar;
    o.topBar->headers = {&coins, &menuSlot};
    o.topBar->topBotPortrait = s.topBotPortrait;
    o.topBar->topBotLandscape = s.topBotLandscape;
}

// One row of the menu's table. The button member points at the field of Objects that receives the
// created button, and a null icon stands for the sound-on picture.
struct MenuEntry {
    engine::Button** button;
    const char* name;
    engine::SpriteRef icon;
    const char* term;
};

void BuildMenu(engine::Scene& scene, const Inputs& in, const Settings& s, Objects& o) {
    engine::SceneObject& canvasObject = scene.CreateObject("MenuCanvas");
    o.menuCanvas = &ScreenLayer(canvasObject, in, s, s.menuOrder);
    // MenuController starts with _isOpen false, so the layer must start disabled too; its first
    // toggle then enables it.
    o.menuCanvas->SetEnabled(false);

    // The dimming sheet with the button that catches a tap beside the column.
    engine::UiRect& sheet = AddRect(scene, canvasObject, "Menu/Underlay");
    auto& sheetImage = sheet.object().AddComponent<engine::Image>();
    // Fully transparent and disabled, the sheet matches the closed menu until the underlay is
    // shown.
    sheetImage.SetColor({0, 0, 0, 0});
    sheetImage.SetEnabled(false);
    auto& underlayButton = sheet.object().AddComponent<engine::Button>();
    underlayButton.pressedColor = engine::Color::White();  // the sheet shows no press

    // The column: its children are one slot per button, each filling the column when shown; they slide
    // in child order, so the slots follow the order the game configuration lists its buttons in.
    engine::UiRect& column = AddRect(scene, canvasObject, "Menu/Buttons");
    column.SetAnchors({1, 0}, {1, 1});
    column.SetOffsets({-s.columnWidth, s.columnBottom}, {0, -s.columnTop});
    // The markers share the column's rectangle but not its object: MenuController slides the
    // children of the column, and markers among them would be moved along with the slots.
    engine::UiRect& markers = AddRect(scene, canvasObject, "Menu/ButtonPositions");
    markers.SetAnchors(column.anchorMin(), column.anchorMax());
    markers.SetOffsets(column.offsetMin(), column.offsetMax());

    // The row order becomes the child order of the slots and so the order of the ripple.
    // MoveButtons waits kRippleSeconds after each slot, hidden buttons included, so the sixth
    // starts at least 0.05 seconds after the first.
    const MenuEntry entries[] = {
        {&o.homeButton, "Home", IconSprite(art::Icon::Home), MenuTexts::kHome},
        {&o.soundsButton, "Sound", nullptr, MenuTexts::kSound},
        {&o.statsButton, "Stats", art::ToSprite(MenuPictures::StatsIcon(kIconPixels), "statsIcon"),
         MenuTexts::kStats},
        {&o.settingsButton, "Settings", IconSprite(art::Icon::Settings), MenuTexts::kSettings},
        {&o.shopButton, "Shop", IconSprite(art::Icon::Shop), MenuTexts::kShop},
        {&o.coinsShopButton, "CoinShop", IconSprite(art::Icon::Shop), MenuTexts::kCoinShop},
    };
    const engine::SpriteRef soundOn = IconSprite(art::Icon::SoundOn);
    const engine::SpriteRef soundOff = IconSprite(art::Icon::SoundOff);
    std::vector<engine::UiRect*> positions;
    const float rightPad = s.headerMargin;
    const float width = s.menuButtonSize.x, height = s.menuButtonSize.y;
    for (std::size_t j = 0; j < std::size(entries); ++j) {
        const MenuEntry& e = entries[j];
        engine::UiRect& slot = AddRect(scene, column.object(), std::string("Menu/Slot/") + e.name);
        // The slots begin at the anchors that ShowButtons(false) slides to, so the first opening
        // moves them in from the right like any later one.
        slot.SetAnchors(MenuController::kHiddenMin, MenuController::kHiddenMax);
        // The button is a child of its slot, not of the column, so it can be placed on a marker
        // while the slot alone does the sliding.
        IconButton b = BuildIconButton(scene, slot.object(), std::string("Menu/") + e.name, kMenuColor,
                                       s.menuButtonSize, e.icon ? e.icon : soundOn, e.term, 50);
        *e.button = b.button;
        b.button->object().SetActive(false);  // ConfigureMenu shows the buttons of a configuration
        if (e.button == &o.soundsButton)
            o.soundIcon = b.icon;

        // Marker j is not tied to entry j: PlaceButtons gives it to the j-th button of the current
        // list. Sound therefore sits on marker 1 during a game, below Home, and on marker 0 on the
        // start screen.
        engine::UiRect& marker = AddRect(scene, markers.object(), "Menu/Position" + std::to_string(j));
        // With a height of 120 and a gap of 20, marker 2 has its top at 280 and spans -280 to
        // -400.
        const float top = static_cast<float>(j) * (height + s.menuButtonGap);
        // Anchored to the upper right corner, the offsets are distances from the column's top.
        // PlaceButtons relies on this when it reads the last marker's lower offset as the height
        // needed, 400 in the example above.
        marker.SetAnchors({1, 1}, {1, 1});
        marker.SetOffsets({-rightPad - width, -top - height}, {-rightPad, -top});
        positions.push_back(&marker);
    }

    engine::SceneObject& controllerObject = scene.CreateObject("MenuController");
    o.menuUnderlay = &controllerObject.AddComponent<Underlay>();
    o.menuUnderlay->underlayImage = &sheetImage;
    o.menuUnderlay->showValue = s.underlayAlpha;
    o.menuUnderlay->duration = s.underlayDuration;

    MenuController& menu = controllerObject.AddComponent<MenuController>();
    // MenuController::OnCreate subscribes only to the buttons, popups and controllers that are set
    // when it runs, so these fields have to be filled before then. One assigned later would get no
    // handler.
    menu.MenuCanvas = o.menuCanvas;
    menu.openButton = o.menuButton;
    menu.showEase = s.showEase;
    menu.hideEase = s.hideEase;
    menu.underlay = o.menuUnderlay;
    menu.underlayButton = &underlayButton;
    menu.settingsButton = o.settingsButton;
    menu.soundsButton = o.soundsButton;
    menu.shopButton = o.shopButton;
    menu.coinsShopButton = o.coinsShopButton;
    menu.homeButton = o.homeButton;
    menu.statsButton = o.statsButton;
    menu.buttonsRect = &column;
    menu.buttonPositions = positions;
    // The settings, shop and coin shop buttons join the lists when their popups are in the game.
    menu.startButtons = {o.soundsButton, o.statsButton};
    // Home is in this list only, so ConfigureMenu hides it on the start screen, while Sound and
    // Stats are in both lists and stay visible. A button added to a list afterwards appears at the
    // next ConfigureMenu.
    menu.gameButtons = {o.homeButton, o.soundsButton, o.statsButton};
    menu.gameController = in.gameController;
    menu.startScreen = o.startScreen;
    menu.settingsPopup = in.settingsPopup;
    menu.shopPopup = in.shopPopup;
    menu.audioController = in.audioController;
    menu.showClip = in.showClip;
    o.menu = &menu;

    if (in.audioController) {
        in.audioController->buttonImage = o.soundIcon;
        // Sprites already set on the audio controller are kept; the drawn ones only fill the gaps.
        if (!in.audioController->activeSprite)
            in.audioController->activeSprite = soundOn;
        if (!in.audioController->inactiveSprite)
            in.audioController->inactiveSprite = soundOff;
    }
}

}  // namespace

Objects Build(engine::Scene& scene, const Inputs& inputs, const Settings& settings) {
    // The terms go in before any label is built, so a label that looks up its text at once already
    // finds one.
    if (auto* localization = scene.GetSystem<engine::Localization>())
        MenuTexts::AddMissingTerms(*localization);
    Objects o;
    // The menu has to come last: it copies the menu button made by the top bar and the start
    // screen component, whose opening event switches the menu to its Start configuration.
    BuildStartScreen(scene, inputs, settings, o);
    BuildTopBar(scene, inputs, settings, o);
    BuildMenu(scene, inputs, settings, o);
    return o;
}

}  // namespace MenuScreens
