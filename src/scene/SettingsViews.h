#pragma once

#include "scene/PopupViews.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine
class SettingsMenu;
class SettingsUser;
class Underlay;
struct PopupParameters;

// Builds the look of the settings popup: its main view (the account row, sign in or out, rate us,
// support, about, the game's switches, close) and its sign-in view (the providers' buttons, guest, back),
// hidden.
namespace SettingsViews {

inline constexpr const char* kTitle = "Settings/Title";
inline constexpr const char* kSignIn = "Settings/SignIn";
inline constexpr const char* kSignOut = "Settings/SignOut";
inline constexpr const char* kRateUs = "Settings/RateUs";
inline constexpr const char* kSupport = "Settings/Support";
inline constexpr const char* kAbout = "Settings/About";
inline constexpr const char* kSignInTitle = "Settings/SignInTitle";
inline constexpr const char* kFacebook = "Settings/Facebook";
inline constexpr const char* kApple = "Settings/Apple";
inline constexpr const char* kGuest = "Settings/Guest";
inline constexpr const char* kBack = "Settings/Back";
inline constexpr const char* kGuestName = "UI/Guest";
inline constexpr const char* kGame = "Settings/Game";

struct SettingsView {
    SettingsMenu* popup = nullptr;
    SettingsUser* user = nullptr;
    PopupViews::PopupFrame frame;
    engine::Button* facebookButton = nullptr;  // of the sign-in view
    engine::Button* appleButton = nullptr;
    engine::Button* gameButton = nullptr;  // of the main view: opens the game's switches
};

SettingsView BuildSettingsPopup(engine::Scene& scene, const PopupParameters* params, Underlay* underlay,
                                int sortingLayer, int sortingOrder);

}  // namespace SettingsViews
