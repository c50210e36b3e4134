/*
 * Assembles the settings popup out of the shared dialog frame, two views stacked in the frame's
 * content area, and the two components that run them. The terms are added first, then the frame,
 * the main view and the sign-in view, since the components at the end are handed pointers to the
 * widgets made before. The scene holds the objects; the returned SettingsView only points at them.
 * The Facebook, Apple and game buttons are not given to SettingsMenu but returned, so the caller
 * has to connect them.
 */
#include "scene/SettingsViews.h"

#include "art/AccountPictures.h"
#include "art/EngineAssets.h"
#include "engine/core/Scene.h"
#include "engine/system/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "scene/MenuWidgets.h"
#include "ui/helpers/Localize.h"
#include "ui/helpers/TermFallback.h"
#include "ui/menu/SettingsMenu.h"
#include "ui/menu/SettingsUser.h"
#include "ui/popups/PopupTexts.h"

namespace SettingsViews {
namespace {

constexpr std::uint32_t kFacebookColor = 0xFF1877F2;
constexpr std::uint32_t kAppleColor = 0xFF111111;
constexpr std::uint32_t kGuestColor = 0xFF56657A;
constexpr std::uint32_t kLinkColor = 0xFF3B73B9;
constexpr engine::Vec2 kPanel{900, 1270};
constexpr engine::Vec2 kButton{680, 124};
// With buttons 124 high this leaves 26 units between neighbours; raising the height in kButton to
// 150 or more would make rows touch.
constexpr float kRow = 150;  // from one button's centre to the next

// Runs before the labels are built, so their terms have English text by then. In a scene without a
// Localization system nothing is added and the popup is still built.
void AddTerms(engine::Scene& scene) {
    if (auto* localization = scene.GetSystem<engine::Localization>()) {
        GameLocalization::AddMissingEnglish(*localization, {{kTitle, "Settings"},
                                                            {kSignIn, "Sign In"},
                                                            {kSignOut, "Sign Out"},
                                                            {kRateUs, "Rate Us"},
                                                            {kSupport, "Support"},
                                                            {kAbout, "About"},
                                                            {kSignInTitle, "Save your progress"},
                                                            {kFacebook, "Continue with Facebook"},
                                                            {kApple, "Sign in with Apple"},
                                                            {kGuest, "Continue as Guest"},
                                                            {kBack, "Back"},
                                                            {kGuestName, "Guest"},
                                                            {kGame, "Game"}});
    }
}

// Each view fills the whole content area, so the two lie on top of each other and only one may be
// active at a time.
engine::UiRect& View(engine::Scene& scene, engine::SceneObject& parent, const std::string& name) {
    engine::UiRect& rect = MenuWidgets::AddRect(scene, parent, name);
    rect.Stretch();
    return rect;
}

// A plain button with a label, centred `top` units below the view's top.
engine::Button& Row(engine::Scene& scene, engine::SceneObject& view, const char* term, std::uint32_t color,
                    float top) {
    // The anchor is the middle of the view's top edge and y grows upwards, hence the minus: a top
    // of 250 puts the button at y -250.
    return PopupViews::BuildButton(scene, view, term, color, kButton, {0.5f, 1}, {0, -top});
}

engine::Button& IconRow(engine::Scene& scene, engine::SceneObject& view, const std::string& name,
                        const char* term, std::uint32_t color, engine::SpriteRef icon, float top) {
    MenuWidgets::IconButton b =
        MenuWidgets::BuildIconButton(scene, view, name, color, kButton, std::move(icon), term, 36);
    // BuildIconButton takes a size but no position, so the rect is placed afterwards, by the same
    // rule as in Row; icon and plain buttons can then share one column.
    b.button->object().GetComponent<engine::UiRect>()->Place({0.5f, 1}, kButton, {0, -top});
    return *b.button;
}

}  // namespace

SettingsView BuildSettingsPopup(engine::Scene& scene, const PopupParameters* params, Underlay* underlay,
                                int sortingLayer, int sortingOrder) {
    AddTerms(scene);
    PopupViews::FrameOptions options;
    options.name = "SettingsPopup";
    options.sortingLayer = sortingLayer;
    options.sortingOrder = sortingOrder;
    options.panelSize = kPanel;
    options.titleTerm = kTitle;
    SettingsView view;
    view.frame = PopupViews::BuildFrame(scene, options);
    engine::SceneObject& content = view.frame.content->object();

    // One picture for each kind of account, handed to SettingsUser below; the guest picture is
    // also what the avatar starts with. The marks on the sign-in buttons are separate sprites,
    // made at 128 instead of 160.
    const engine::SpriteRef guest = art::ToSprite(art::GuestAvatar(160), "accountGuest");
    const engine::SpriteRef facebook = art::ToSprite(art::FacebookMark(160), "accountFacebook");
    const engine::SpriteRef apple = art::ToSprite(art::AppleMark(160, 0xFF111111), "accountApple");

    // The main view: the account row, then the buttons.
    engine::UiRect& main = View(scene, content, "SettingsPopup/Main");
    engine::UiRect& avatar = MenuWidgets::AddRect(scene, main.object(), "SettingsPopup/Avatar");
    // Centred 115 right of and 85 below the top left corner, the 150-unit square covers 40 to 190
    // across and 10 to 160 down. The name beside it starts at 220 and spans the same 10 to 160, so
    // the two line up; move them together.
    avatar.Place({0, 1}, {150, 150}, {115, -85});
    engine::Image& avatarImage = MenuWidgets::AddPicture(avatar.object(), guest);
    engine::UiRect& name = MenuWidgets::AddRect(scene, main.object(), "SettingsPopup/Name");
    name.SetAnchors({0, 1}, {1, 1});
    name.SetOffsets({220, -160}, {-20, -10});
    engine::Text& nameText =
        MenuWidgets::AddLabel(name.object(), "", 60, true, PopupViews::kInk, engine::TextAlign::MiddleLeft);

    // Running centre of the current row, advanced inside the calls, so the order of these
    // statements is the order on screen. The first button's upper edge is at 250 - 62 = 188, which
    // is 28 below the avatar. The rows follow at 400, 550, 700 and 850, and close, with 30 extra
    // units to set it apart, at 1030.
    float top = 250;
    engine::Button& signInOut = Row(scene, main.object(), kSignIn, PopupViews::kYesColor, top);
    // Relies on the label being the button's first child; another child put ahead of it in
    // BuildButton would make both component lookups below search the wrong object.
    engine::SceneObject& signInOutLabel = signInOut.object().transform().children().front()->object();
    auto* signInOutText = signInOutLabel.GetComponent<engine::Text>();
    // The popup sets this label itself (sign in or sign out); a translation applied on every enable of
    // the view would put "Sign In" back over "Sign Out".
    signInOutLabel.GetComponent<GameLocalization::Localize>()->term.clear();
    engine::Button& rateUs = Row(scene, main.object(), kRateUs, kLinkColor, top += kRow);
    engine::Button& support = Row(scene, main.object(), kSupport, kLinkColor, top += kRow);
    engine::Button& about = Row(scene, main.object(), kAbout, kLinkColor, top += kRow);
    view.gameButton = &Row(scene, main.object(), kGame, kLinkColor, top += kRow);
    engine::Button& close =
        Row(scene, main.object(), PopupTexts::kClose, PopupViews::kNoColor, top += kRow + 30);

    // The sign-in view: a line of text, the providers, guest and back.
    engine::UiRect& signIn = View(scene, content, "SettingsPopup/SignIn");
    engine::UiRect& hint = MenuWidgets::AddRect(scene, signIn.object(), "SettingsPopup/SignIn/Hint");
    hint.SetAnchors({0, 1}, {1, 1});
    hint.SetOffsets({20, -150}, {-20, -10});
    MenuWidgets::AddLabel(hint.object(), kSignInTitle, 50, true, PopupViews::kInk);
    // The column starts again at the main view's height, so the first button of both views sits in
    // the same place: Facebook at 250, guest at 400, back at 550, Apple at 700.
    top = 250;
    view.facebookButton =
        &IconRow(scene, signIn.object(), "SettingsPopup/Facebook", kFacebook, kFacebookColor,
                 art::ToSprite(art::FacebookMark(128), "signInFacebook"), top);
    engine::Button& guestButton = Row(scene, signIn.object(), kGuest, kGuestColor, top += kRow);
    engine::Button& back = Row(scene, signIn.object(), kBack, PopupViews::kNoColor, top += kRow);
    // Last, so that where there is no Sign in with Apple (its button hidden) no gap is left.
    view.appleButton = &IconRow(scene, signIn.object(), "SettingsPopup/Apple", kApple, kAppleColor,
                                art::ToSprite(art::AppleMark(128), "signInApple"), top += kRow);
    // Leaves the main view as the one showing when the popup first opens.
    signIn.object().SetActive(false);

    // Both components go on the root, which stays active while the layer is switched off; on the
    // canvas they would be switched off along with it.
    view.user = &view.frame.root->AddComponent<SettingsUser>();
    view.user->userImage = &avatarImage;
    view.user->usernameText = &nameText;
    view.user->guest = guest;
    view.user->facebook = facebook;
    view.user->apple = apple;

    // The popup gets plain pointers, so params and underlay belong to the caller and have to
    // outlive it.
    SettingsMenu& popup = view.frame.root->AddComponent<SettingsMenu>();
    popup.animParams = params;
    popup.popup = view.frame.popup;
    popup.popupCanvas = view.frame.canvas;
    popup.underlay = underlay;
    popup.hideButton = &close;
    popup.rateUsButton = &rateUs;
    popup.supportButton = &support;
    popup.aboutButton = &about;
    popup.signInOutButton = &signInOut;
    popup.signInOutText = signInOutText;
    popup.guestButton = &guestButton;
    popup.socialBackButton = &back;
    popup.settingsUser = view.user;
    popup.mainMenu = &main.object();
    popup.signInMenu = &signIn.object();
    view.popup = &popup;
    return view;
}

}  // namespace SettingsViews
