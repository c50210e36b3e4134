#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "scene/SettingsViews.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine
namespace sdk {
class DeviceLoginDialog;
class IFacebookPlatform;
class ISignInWithApple;
}  // namespace sdk
class AlertPopup;
class AppleLogin;
class AppleLoginController;
class CloudSaveController;
class FacebookLogin;
class SaveController;
class SignInUIController;
class Underlay;
struct MainScene;
struct PopupParameters;

// Scene inputs of the cloud save, the sign-in and the settings popup. The services' addresses are
// settings: with no --cloud-url (and no baseUrl here) the database address is empty and the cloud is
// off, and the Facebook platform has nowhere to go (its initialisation fails).
struct AccountsSettings {
    // One base for the development cloud (--cloud-url): the database at the base, the authentication
    // under /identitytoolkit and /securetoken, the Graph API under /graph.
    std::string baseUrl;
    std::string apiKey = "dev-api-key";              // the authentication service's (public) web key
    std::string facebookAppId = "1000000000000001";  // the Facebook app and its client token
    std::string facebookClientToken = "dev-client-token";
    double requestTimeoutSeconds = 15;  // every request to the services
    // The settings popup's links.
    std::string packageName = "com.example.solitaire";
    std::string supportURL = "https://example.com/solitaire/support";
    std::string aboutURL = "https://example.com/solitaire/about";
    // Sorting orders inside the menu overlay layer: the settings popup beside the confirmation, the
    // sign-in dialog over every popup.
    int settingsOrder = 100;
    int dialogOrder = 130;
};

struct AccountObjects {
    CloudSaveController* cloudSave = nullptr;
    FacebookLogin* facebook = nullptr;
    AppleLogin* apple = nullptr;
    AppleLoginController* appleController = nullptr;
    SignInUIController* startScreenSignIn = nullptr;  // hide the Apple buttons
    SignInUIController* settingsSignIn = nullptr;
    sdk::IFacebookPlatform* facebookPlatform = nullptr;
    sdk::ISignInWithApple* appleService = nullptr;
    sdk::DeviceLoginDialog* dialog = nullptr;
    SettingsViews::SettingsView settings;
};

// The cloud save controller with its services, made before the save controller (whose creation starts
// the fetch of a signed-in player's cloud copy).
void BuildCloudSave(engine::Runtime& runtime, const AccountsSettings& settings, AccountObjects& out);

// The sign-in providers, the Facebook login dialog and the settings popup (after the alert popup).
void BuildAccountsUi(engine::Scene& scene, const AccountsSettings& settings, const PopupParameters* params,
                     Underlay* underlay, AlertPopup* alert, int sortingLayer, AccountObjects& out);

// The start screen's sign-in buttons start the providers, a completed sign-in brings its play button
// back, and its Apple button is hidden.
void WireStartScreenSignIn(engine::Scene& scene, MainScene& m);

// {"cloud":{"active":..,"signedIn":..,"requestCompleted":..,"uploadsPending":..,"lastUpload":..,
//  "usingFirebase":..,"playerSaveType":..,"username":..},
//  "screens":{"settingsOpen":..,"settingsView":"main"|"signIn","settingsLabel":..,"settingsName":..,
//  "signInDialog":CODE|null},
//  "buttons":{"menuSettings":..,"facebook":..,"signInOut":..,"guestSettings":..,"socialBack":..,
//  "rateUs":..,"support":..,"about":..,"settingsClose":..,"dialogCancel":..}}
// Never the user id or a token.
nlohmann::json AccountsState(const MainScene& m);
