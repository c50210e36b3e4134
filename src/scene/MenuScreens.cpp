/*
 * Builds three linked pieces of UI into the scene: a start screen and a slide-in menu on layers of
 * their own, and a top bar inside the main UI layer. Build runs the steps in a fixed order and
 * passes one Objects through them, so a later step can use the pointers an earlier one stored: the
 * menu needs the start screen and the top bar's menu button. Both separate layers copy the main
 * layer's scale and safe area through a LayoutMirror, which keeps their content lined up with the
 * bar. The game's own controllers and popups come in through Inputs and are wired only by pointer.
 */
#include "scene/MenuScreens.h"

#include <string>

#include "art/AccountPictures.h"
#include "art/ArtLoader.h"
#include "art/EngineAssets.h"
#include "art/GamePictures.h"
#include "art/IconPictures.h"
#include "art/MenuPictures.h"
#include "art/PanelSprites.h"
#include "economy/CoinsUI.h"
#include "engine/core/Scene.h"
#include "engine/system/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/DisabledButtonPress.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "scene/MenuWidgets.h"
#include "ui/audio/AudioController.h"
#include "ui/helpers/Localize.h"
#include "ui/menu/LayoutMirror.h"
#include "ui/menu/MenuController.h"
#include "ui/menu/MenuTexts.h"
#include "ui/menu/StartScreen.h"
#include "ui/menu/StartScreenUI.h"
#include "ui/menu/TopBarUI.h"
#include "ui/popups/ConfirmationPopup.h"
#include "ui/popups/base/Underlay.h"
#include "ui/viewport/OrientedPlacement.h"

namespace MenuScreens {
namespace {

using namespace MenuWidgets;

// Icons are drawn as squares of this many pixels and scaled to their rects. The keys written out
// as text below, such as "guestIcon 128 ffffffff", repeat the number, so change them together with
// it.
constexpr int kIconPixels = 128;
constexpr engine::Color kHintColor{1, 1, 1, 0.92f};

// The start screen's and the top bar's pictures are on the first frame; the menu's come later.
enum class When { Now, Later };

// The key names the finished picture in the art cache, so it has to change with whatever changes
// the pixels, the size included. The name is only passed along with the sprite.
engine::SpriteRef Picture(const Inputs& in, When when, const std::string& key,
                          std::function<art::Image()> draw, const std::string& name, int w = kIconPixels,
                          int h = kIconPixels) {
    // Now is for pictures that must be there on the first frame; the other path lets the loader
    // deliver the picture afterwards, which is why it takes the draw function over instead of just
    // using it.
    if (when == When::Now)
        return art::SpriteNow(in.art, key, {w, h}, draw, name);
    return art::SpriteLater(in.art, key, {w, h}, std::move(draw), name);
}

// The key is made from the icon and the pixel size, the same two values the draw lambda uses, so
// key and picture can't drift apart.
engine::SpriteRef IconSprite(const Inputs& in, art::Icon icon, When when) {
    const int i = static_cast<int>(icon);
    return Picture(
        in, when, art::IconKey(icon, kIconPixels), [icon] { return art::IconImage(icon, kIconPixels); },
        "menuIcon" + std::to_string(i));
}

// safeArea stays null until FollowMainLayout fills it in; content can be added under it only after
// that call.
struct ScreenLayer {
    engine::UiLayer* layer = nullptr;
    engine::UiRect* safeArea = nullptr;
};

// A layer of its own that lays out like the main UI layer: its scaler and its safe-area rect follow
// the main layer's.
ScreenLayer AddScreenLayer(engine::SceneObject& object, const Inputs& in, const Settings& s, int order) {
    // The resolution and match values are the scaler's starting values; the mirror added by
    // FollowMainLayout is what ties it to the main layer. The UiRect makes the canvas object a
    // parent that child rects can be laid out in.
    ScreenLayer out;
    out.layer = &AddLayer(object, in.sortingLayer, order, s.referenceResolution, s.matchWidthOrHeight);
    object.AddComponent<engine::UiRect>();
    return out;
}

// Kept apart from AddScreenLayer so that a caller can add a full-window sheet in between. The safe
// area then becomes a later child than the sheet and its buttons lie above it.
void FollowMainLayout(engine::Scene& scene, engine::SceneObject& object, const Inputs& in,
                      ScreenLayer& screen) {
    screen.safeArea = &AddRect(scene, object, object.name() + "/SafeArea");
    auto& mirror = object.AddComponent<LayoutMirror>();
    mirror.sourceScaler = in.mainScaler;
    mirror.sourceSafeArea = in.parent;
    mirror.targetSafeArea = screen.safeArea;
}

// A full-window sheet that takes every press the buttons above it do not, so nothing under the screen
// (the cards) can be touched through it. Drawn fully transparent.
void AddPressCatcher(engine::Scene& scene, engine::SceneObject& parent, const std::string& name) {
    // The rect keeps its default anchors and so fills the parent. The image stays a raycast
    // target, unlike those made by AddPicture, and that is what makes it take presses although its
    // alpha is 0.
    engine::UiRect& rect = AddRect(scene, parent, name);
    auto& image = rect.object().AddComponent<engine::Image>();
    image.SetColor({0, 0, 0, 0});
}

// Creates the canvas with the logo, the play and continue group and the sign-in area, then the
// StartScreen component that gets pointers to them. The components are wired last because they
// need the finished buttons and rects.
void BuildStartScreen(engine::Scene& scene, const Inputs& in, const Settings& s, Objects& o) {
    engine::SceneObject& canvasObject = scene.CreateObject("StartScreenCanvas");
    ScreenLayer screen = AddScreenLayer(canvasObject, in, s, s.startScreenOrder);
    o.startScreenCanvas = screen.layer;
    canvasObject.AddComponent<engine::GroupOpacity>();
    // Goes on the canvas, not in the safe area, so the strips outside the safe area are covered as
    // well. It has to come before FollowMainLayout, or it would lie over the buttons.
    AddPressCatcher(scene, canvasObject, "StartScreen/PressCatcher");
    FollowMainLayout(scene, canvasObject, in, screen);
    o.startScreenSafeArea = screen.safeArea;

    // Everything below the top bar.
    engine::UiRect& content = AddRect(scene, screen.safeArea->object(), "StartScreen/Content");
    // Leaves out the same height that BuildTopBar gives the bar. The logo's and the group's
    // anchors are fractions of what remains: of a safe area 1920 high, 1760 is left, and the
    // logo's 0.69 puts its centre about 1214 above the bottom.
    content.Stretch(0, 0, 0, s.topBarHeight);

    // StartScreenUI scales the logo about its centre in landscape.
    engine::UiRect& logoRect = AddRect(scene, content.object(), "StartScreen/Logo");
    logoRect.Place(s.logoPortrait, s.logoSize);
    // The logo is drawn at one pixel per UI unit, 960 x 560 by default. Both numbers go into the
    // key, so another logoSize gets a picture of its own.
    const int logoW = static_cast<int>(s.logoSize.x), logoH = static_cast<int>(s.logoSize.y);
    o.logo = &AddPicture(logoRect.object(),
                         Picture(
                             in, When::Now, "logo " + std::to_string(logoW) + "x" + std::to_string(logoH),
                             [=] { return MenuPictures::Logo(logoW, logoH); }, "logo", logoW, logoH));

    // Play on top, continue below it; the sign-in area takes play's place and puts its hint where
    // continue would be (no deal runs while it is up).
    const engine::Vec2 big = s.bigButtonSize;
    // The group is exactly two buttons and the gap high: 2 * 170 + 44 = 384. Play hangs from its
    // top edge and continue stands on its bottom edge, which leaves the 44 between them without
    // placing the gap itself.
    engine::UiRect& group = AddRect(scene, content.object(), "StartScreen/Buttons");
    group.Place(s.buttonsPortrait, {big.x, big.y * 2 + s.buttonGap});

    IconButton play = BuildIconButton(scene, group.object(), "StartScreen/Play", kPlayColor, big,
                                      IconSprite(in, art::Icon::NewGame, When::Now), MenuTexts::kPlay, 68);
    // The offset is measured to the button's centre, so half a height down from the top edge puts
    // the button's upper side on the edge.
    play.button->object().GetComponent<engine::UiRect>()->Place({0.5f, 1}, big, {0, -big.y / 2});
    o.playButton = play.button;

    IconButton cont = BuildIconButton(scene, group.object(), "StartScreen/Continue", kContinueColor, big,
                                      IconSprite(in, art::Icon::Play, When::Now), MenuTexts::kContinue, 60);
    cont.button->object().GetComponent<engine::UiRect>()->Place({0.5f, 0}, big, {0, big.y / 2});
    cont.button->object().SetActive(false);
    o.continueButton = cont.button;

    // The sign-in area: Facebook in play's place, guest in continue's, the hint below them and the Apple
    // button below the hint (hidden where there is no Sign in with Apple).
    engine::UiRect& login = AddRect(scene, group.object(), "StartScreen/Login");
    // The area is a child of the group, so it moves with it between portrait and landscape, and
    // one SetActive on this object shows or hides its three buttons and the hint together.
    o.loginButtonsParent = &login.object();
    IconButton facebook = BuildIconButton(
        scene, login.object(), "StartScreen/Facebook", kFacebookColor, big,
        Picture(
            in, When::Now, "facebookMark 128", [] { return art::FacebookMark(kIconPixels); }, "facebookIcon"),
        MenuTexts::kFacebook, 58);
    facebook.button->object().GetComponent<engine::UiRect>()->Place({0.5f, 1}, big, {0, -big.y / 2});
    o.facebookButton = facebook.button;
    IconButton guest = BuildIconButton(scene, login.object(), "StartScreen/Guest", kGuestColor, big,
                                       Picture(
                                           in, When::Now, "guestIcon 128 ffffffff",
                                           [] { return MenuPictures::GuestIcon(kIconPixels); }, "guestIcon"),
                                       MenuTexts::kGuest, 54);
    guest.button->object().GetComponent<engine::UiRect>()->Place({0.5f, 0}, big, {0, big.y / 2});
    o.guestButton = guest.button;
    engine::UiRect& hint = AddRect(scene, login.object(), "StartScreen/Login/Hint");
    // Placed from the group's bottom edge downwards: with a gap of 44 and a hint height of 130 the
    // centre is at -22 - 65 = -87, so the hint covers -22 to -152. It is 160 wider than a button
    // to give the sentence room.
    hint.Place({0.5f, 0}, {big.x + 160, s.signInHintHeight}, {0, -s.buttonGap / 2 - s.signInHintHeight / 2});
    AddLabel(hint.object(), MenuTexts::kSignInHint, 38, false, kHintColor);
    IconButton apple = BuildIconButton(
        scene, login.object(), "StartScreen/Apple", kAppleColor, big,
        Picture(
            in, When::Now, "appleMark 128", [] { return art::AppleMark(kIconPixels); }, "appleIcon"),
        MenuTexts::kApple, 58);
    // Continues below the hint: -44 - 130 - 85 = -259 for the centre, so the button starts at
    // -174, 22 under the hint's lower edge. A change to the hint's height moves it along.
    apple.button->object().GetComponent<engine::UiRect>()->Place(
        {0.5f, 0}, big, {0, -s.buttonGap - s.signInHintHeight - big.y / 2});
    o.appleButton = apple.button;
    login.object().SetActive(false);  // shown before the first frame to a player who is not signed in

    // The components live on an object outside the canvas, so hiding the canvas object would not
    // switch them off.
    engine::SceneObject& screenObject = scene.CreateObject("StartScreen");
    StartScreen& startScreen = screenObject.AddComponent<StartScreen>();
    startScreen.gameController = in.gameController;
    startScreen.confirmationPopup = in.confirmationPopup;
    startScreen.startScreenCanvas = o.startScreenCanvas;
    startScreen.backgroundCanvas = in.backgroundCanvas;
    startScreen.loginButtonsParent = o.loginButtonsParent;
    startScreen.playButton = o.playButton;
    // The play button alone gets this extra component; the continue button has no counterpart. Of
    // the sign-in buttons StartScreen is given only the guest one, while the Facebook and Apple
    // buttons go out through Objects.
    startScreen.playButtonDisabledPress = &o.playButton->object().AddComponent<engine::DisabledButtonPress>();
    startScreen.continueButton = o.continueButton;
    startScreen.guestButton = o.guestButton;
    startScreen.logo = o.logo;
    startScreen.fadeDration = s.fadeDration;
    startScreen.fadeEase = s.fadeEase;
    o.startScreen = &startScreen;

    o.startScreenUI = &screenObject.AddComponent<StartScreenUI>();
    o.startScreenUI->logoRect = &logoRect;
    o.startScreenUI->logoScale = s.logoScale;
    // One above the other in portrait, side by side in landscape, where the screen is too short for both
    // in a column; each keeps its size.
    const auto place = [](engine::UiRect& rect, engine::Vec2 portrait, engine::Vec2 landscape) {
        // Holds both anchors and moves only the rect's place. The portrait values are the ones
        // already used in Place above, so keep both uses on the same setting.
        auto& placement = rect.object().AddComponent<OrientedPlacement>();
        placement.rect = &rect;
        placement.portraitAnchor = portrait;
        placement.landscapeAnchor = landscape;
    };
    place(logoRect, s.logoPortrait, s.logoLandscape);
    place(group, s.buttonsPortrait, s.buttonsLandscape);

    // The popup's message text was made elsewhere and is given its term here. This adds a
    // component, so building twice with the same message would leave two of them on it.
    if (in.confirmationMessage) {
        auto& localize = in.confirmationMessage->object().AddComponent<GameLocalization::Localize>();
        localize.term = MenuTexts::kNewGameQuestion;
    }
}

// Lays the bar over the full width of its parent, fills it with two headers and hands those to
// TopBarUI. The menu button made here is what BuildMenu later uses as its open button.
void BuildTopBar(engine::Scene& scene, const Inputs& in, const Settings& s, Objects& o) {
    engine::SceneObject* parent = in.parent ? &in.parent->object() : nullptr;
    if (!parent) {
        // No main UI layer to join: a layer of its own over the start screen.
        parent = &scene.CreateObject("TopBarCanvas");
        // With the default order this gives -50 + 10 = -40, above the start screen and still below
        // the menu at 60. This layer gets no LayoutMirror, so it keeps the scale from the
        // settings.
        AddScreenLayer(*parent, in, s, s.startScreenOrder + 10);
    }
    engine::UiRect& bar = AddRect(scene, *parent, "TopBar");
    // Anchored to the top edge at both ends and reaching topBarHeight down, so the width follows
    // the parent and the height is fixed.
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetOffsets({0, -s.topBarHeight}, {0, 0});
    o.topBarRect = &bar;
    PanelStyle shade;
    shade.width = 16;
    shade.height = 64;
    shade.radius = 0;
    shade.fill = 0x66000000;
    shade.fillLow = 0x00000000;
    // Passing false lets the small 16 x 64 picture take the shape of the bar instead of keeping
    // its own proportions.
    AddPicture(bar.object(), RoundedPanelSprite(shade), false);

    // The headers: the coin counter's slot on the left, the menu button on the right.
    engine::UiRect& coins = AddRect(scene, bar.object(), "TopBar/Coins");
    // The slot is as high as the bar and runs from 30 to 330 with the default margin and width;
    // the top and bottom insets are TopBarUI's part.
    coins.SetAnchors({0, 0}, {0, 1});
    coins.SetOffsets({s.headerMargin, 0}, {s.headerMargin + s.coinsSlotWidth, 0});
    o.coinsSlot = &coins;
    if (in.coinsUI) {
        engine::SceneObject& counter = in.coinsUI->object();
        // A counter without a UiRect stays under its old parent. The size is read first because
        // Place sets it anew, and the offset of half the width puts the left edge on the slot's: a
        // counter 200 wide gets its centre at 100.
        if (auto* rect = counter.GetComponent<engine::UiRect>()) {
            const engine::Vec2 size = rect->sizeDelta();
            counter.transform().SetParent(&coins.transform());
            rect->Place({0, 0.5f}, size, {size.x / 2, 0});
        }
    }

    // The button is a square that fits between the insets: 160 - 24 - 24 = 112. Only the portrait
    // insets are used; the landscape pair, 20 and 28, has the same sum, so the square fits there
    // too.
    const float side = s.topBarHeight - s.topBotPortrait.x - s.topBotPortrait.y;
    engine::UiRect& menuSlot = AddRect(scene, bar.object(), "TopBar/MenuSlot");
    menuSlot.SetAnchors({1, 0}, {1, 1});
    menuSlot.SetOffsets({-s.headerMargin - side, 0}, {-s.headerMargin, 0});
    IconButton menu = BuildIconButton(scene, menuSlot.object(), "TopBar/MenuButton", kTopButtonColor,
                                      {side, side}, IconSprite(in, art::Icon::Menu, When::Now), "", 0);
    // The button is not placed with a size of its own but fills its slot, which is 112 wide and at
    // first as high as the bar. This keeps the panel square whatever height the slot has.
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

// One row of the menu. The button member points at the field of Objects that receives the finished
// button, and a null icon stands for the sound button's picture.
struct MenuEntry {
    engine::Button** button;
    const char* name;
    engine::SpriteRef icon;
    const char* term;
};

// Builds the menu closed: the layer is disabled, the slots are at their hidden anchors and the
// buttons are inactive. It must run after BuildStartScreen and BuildTopBar, as it reads
// startScreen and menuButton from the Objects.
void BuildMenu(engine::Scene& scene, const Inputs& in, const Settings& s, Objects& o) {
    engine::SceneObject& canvasObject = scene.CreateObject("MenuCanvas");
    ScreenLayer screen = AddScreenLayer(canvasObject, in, s, s.menuOrder);
    o.menuCanvas = screen.layer;
    o.menuCanvas->SetEnabled(false);

    // The dimming sheet over the whole window with the button that catches a tap beside the column.
    engine::UiRect& sheet = AddRect(scene, canvasObject, "Menu/Underlay");
    auto& sheetImage = sheet.object().AddComponent<engine::Image>();
    sheetImage.SetColor({0, 0, 0, 0});
    sheetImage.SetEnabled(false);
    auto& underlayButton = sheet.object().AddComponent<engine::Button>();
    underlayButton.pressedColor = engine::Color::White();  // the sheet shows no press
    // Called only now so that the column comes after the sheet among the canvas's children;
    // otherwise the sheet would take the presses meant for the menu buttons.
    FollowMainLayout(scene, canvasObject, in, screen);
    o.menuSafeArea = screen.safeArea;

    // The column: its children are one slot per button, each filling the column when shown; they slide
    // in child order, so the slots follow the order the game configuration lists its buttons in.
    const float columnTop = s.topBarHeight + s.columnTopGap;
    engine::UiRect& column = AddRect(scene, screen.safeArea->object(), "Menu/Buttons");
    column.SetAnchors({1, 0}, {1, 1});
    column.SetOffsets({-s.columnWidth, s.columnBottom}, {0, -columnTop});
    // A second rect with the column's exact anchors and offsets, so a position inside it means the
    // same place inside the column. The markers stay put here while the slots in the column move.
    // Set the column's layout first, since it is copied once.
    engine::UiRect& markers = AddRect(scene, screen.safeArea->object(), "Menu/ButtonPositions");
    markers.SetAnchors(column.anchorMin(), column.anchorMax());
    markers.SetOffsets(column.offsetMin(), column.offsetMax());

    const engine::SpriteRef shopIcon = IconSprite(in, art::Icon::Shop, When::Later);
    // The rows give each button its slot, but do not decide which buttons are shown or which
    // marker they take; that comes from startButtons and gameButtons below. There is one marker
    // per row, so even a list of all the buttons would have enough.
    const MenuEntry entries[] = {
        {&o.homeButton, "Home", IconSprite(in, art::Icon::Home, When::Later), MenuTexts::kHome},
        {&o.soundsButton, "Sound", nullptr, MenuTexts::kSound},
        {&o.statsButton, "Stats",
         Picture(
             in, When::Later, "statsIcon 128 ffffffff", [] { return MenuPictures::StatsIcon(kIconPixels); },
             "statsIcon"),
         MenuTexts::kStats},
        {&o.settingsButton, "Settings", IconSprite(in, art::Icon::Settings, When::Later),
         MenuTexts::kSettings},
        {&o.shopButton, "Shop", shopIcon, MenuTexts::kShop},
        {&o.coinsShopButton, "CoinShop", shopIcon, MenuTexts::kCoinShop},
        {&o.moreGamesButton, "MoreGames",
         Picture(
             in, When::Later, "moreGamesIcon 128 ffffffff", [] { return art::MoreGamesIcon(kIconPixels); },
             "moreGamesIcon"),
         MenuTexts::kMoreGames},
    };
    const engine::SpriteRef soundOn = IconSprite(in, art::Icon::SoundOn, When::Later);
    const engine::SpriteRef soundOff = IconSprite(in, art::Icon::SoundOff, When::Later);
    std::vector<engine::UiRect*> positions;
    const float rightPad = s.headerMargin;
    const float width = s.menuButtonSize.x, height = s.menuButtonSize.y;
    for (std::size_t j = 0; j < std::size(entries); ++j) {
        const MenuEntry& e = entries[j];
        engine::UiRect& slot = AddRect(scene, column.object(), std::string("Menu/Slot/") + e.name);
        // Starts the slot where the controller keeps hidden ones, so nothing has to be moved away
        // before the menu first opens.
        slot.SetAnchors(MenuController::kHiddenMin, MenuController::kHiddenMax);
        IconButton b = BuildIconButton(scene, slot.object(), std::string("Menu/") + e.name, kMenuColor,
                                       s.menuButtonSize, e.icon ? e.icon : soundOn, e.term, s.menuLabelSize);
        *e.button = b.button;
        b.button->object().SetActive(false);  // ConfigureMenu shows the buttons of a configuration
        // Compares the address of the target field, not the button in it, to find the sound row.
        // Its icon is kept because the AudioController needs the image, as wired at the end.
        if (e.button == &o.soundsButton)
            o.soundIcon = b.icon;

        engine::UiRect& marker = AddRect(scene, markers.object(), "Menu/Position" + std::to_string(j));
        // Each marker is one button and one gap below the last: with 132 + 22 = 154, the third (j
        // = 2) covers 308 to 440 below the column's top. Across, it runs from 450 to 30 left of
        // the right edge.
        const float top = static_cast<float>(j) * (height + s.menuButtonGap);
        marker.SetAnchors({1, 1}, {1, 1});
        marker.SetOffsets({-rightPad - width, -top - height}, {-rightPad, -top});
        positions.push_back(&marker);
    }

    // Underlay and controller sit outside the menu canvas, whose layer is off while the menu is
    // closed.
    engine::SceneObject& controllerObject = scene.CreateObject("MenuController");
    o.menuUnderlay = &controllerObject.AddComponent<Underlay>();
    o.menuUnderlay->underlayImage = &sheetImage;
    o.menuUnderlay->showValue = s.underlayAlpha;
    o.menuUnderlay->duration = s.underlayDuration;

    MenuController& menu = controllerObject.AddComponent<MenuController>();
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
    // Home has to be first here, because the settings button is inserted right behind it by
    // position.
    menu.gameButtons = {o.homeButton, o.soundsButton, o.statsButton};
    // With a settings popup the lists become settings, sounds, stats, more games and home,
    // settings, sounds, stats, more games; without one the settings button is left out of both and
    // stays inactive after the build.
    if (in.settingsPopup) {
        menu.startButtons.insert(menu.startButtons.begin(), o.settingsButton);
        menu.gameButtons.insert(menu.gameButtons.begin() + 1, o.settingsButton);
    }
    // Added after the insertion so that more games is last in either list.
    menu.startButtons.push_back(o.moreGamesButton);
    menu.gameButtons.push_back(o.moreGamesButton);
    menu.gameController = in.gameController;
    menu.startScreen = o.startScreen;
    menu.settingsPopup = in.settingsPopup;
    menu.shopPopup = in.shopPopup;
    menu.audioController = in.audioController;
    menu.showClip = in.showClip;
    o.menu = &menu;

    // The image is replaced in any case, since it belongs to the button just built. The two
    // sprites are filled in only where none is set, so ones chosen earlier are kept.
    if (in.audioController) {
        in.audioController->buttonImage = o.soundIcon;
        if (!in.audioController->activeSprite)
            in.audioController->activeSprite = soundOn;
        if (!in.audioController->inactiveSprite)
            in.audioController->inactiveSprite = soundOff;
    }
}

}  // namespace

// Call it once per scene: each call creates a full new set of objects. The result holds plain
// pointers to things the scene owns, so it is of use only as long as they exist.
Objects Build(engine::Scene& scene, const Inputs& inputs, const Settings& settings) {
    // Done before any label is made, so the terms the labels name are already known. A scene
    // without a localization system is built all the same.
    if (auto* localization = scene.GetSystem<engine::Localization>())
        MenuTexts::AddMissingTerms(*localization);
    Objects o;
    BuildStartScreen(scene, inputs, settings, o);
    BuildTopBar(scene, inputs, settings, o);
    BuildMenu(scene, inputs, settings, o);
    return o;
}

}  // namespace MenuScreens
