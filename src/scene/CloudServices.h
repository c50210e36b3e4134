#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "player/cloud/FirebaseController.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine
namespace sdk {
class DeviceLoginDialog;
class FacebookDesktop;
class FirebaseAuthRest;
class FirebaseDatabaseRest;
}  // namespace sdk
struct AccountsSettings;

// The outside services of the cloud save and the sign-in, made from the scene's settings and owned by
// the scene: the authentication and database clients over the framework's HTTP client, the Facebook
// platform's addresses and the network check they share.
class CloudServices : public engine::Component {
  public:
    std::string databaseURL;  // empty: the cloud is off
    std::string graphUrl;     // the Graph API's base; empty: Facebook cannot initialise
    std::string facebookAppId;
    std::string facebookClientToken;
    double requestTimeoutSeconds = 15;
    FirebaseServices firebase;  // the clients below, and the network check

    std::unique_ptr<sdk::FirebaseAuthRest> auth;
    std::unique_ptr<sdk::FirebaseDatabaseRest> database;

    CloudServices();
    ~CloudServices() override;
};

CloudServices& BuildCloudServices(engine::Runtime& runtime, const AccountsSettings& settings);
CloudServices* FindCloudServices(engine::Scene& scene);
// The desktop Facebook platform, logging in through `dialog`.
sdk::FacebookDesktop& AddFacebookPlatform(engine::Scene& scene, CloudServices& services,
                                          sdk::DeviceLoginDialog& dialog);
