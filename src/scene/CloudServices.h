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
class IFacebookPlatform;
}  // namespace sdk
struct AccountsSettings;

// The outside services of the cloud save and the sign-in, made from the scene's settings and owned by
// the scene: the authentication and database clients and the addresses the Facebook platform uses.
class CloudServices : public engine::Component {
  public:
    std::string databaseURL;  // empty: the cloud is off
    std::string graphUrl;     // the Graph API's base; empty: Facebook cannot initialise
    std::string facebookAppId;
    std::string facebookClientToken;
    double requestTimeoutSeconds = 15;
    FirebaseServices firebase;  // the clients below, and the network check

    std::shared_ptr<void> auth;      // keeps the authentication client alive
    std::shared_ptr<void> database;  // and the database client
};

CloudServices& BuildCloudServices(engine::Runtime& runtime, const AccountsSettings& settings);
CloudServices* FindCloudServices(engine::Scene& scene);
// The desktop Facebook platform (device login through `dialog`), or null when it cannot be made.
sdk::IFacebookPlatform* AddFacebookPlatform(engine::Scene& scene, CloudServices& services,
                                            sdk::DeviceLoginDialog& dialog);
