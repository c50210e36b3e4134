/*
 * Builds the cloud clients in a scene component and wires them to the HTTP client and the network
 * check. BuildCloudServices picks one base address, derives the service addresses from it and
 * stores them with the clients. AddFacebookPlatform copies its address and keys from that
 * component, so the component has to be built first. FindCloudServices gets at it by its object's
 * name.
 */
#include "scene/CloudServices.h"

#include <filesystem>

#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/system/Http.h"
#include "engine/system/Reachability.h"
#include "scene/AccountsUi.h"
#include "sdk/facebook/FacebookDesktop.h"
#include "sdk/firebase/FirebaseAuthRest.h"
#include "sdk/firebase/FirebaseDatabaseRest.h"

// Both are defined here, where the client types are complete; unique_ptr can't delete types that
// are only forward-declared, as in the header.
CloudServices::CloudServices() = default;
CloudServices::~CloudServices() = default;

CloudServices& BuildCloudServices(engine::Runtime& rt, const AccountsSettings& settings) {
    auto& services = rt.scene().CreateObject("CloudServices").AddComponent<CloudServices>();
    // An empty setting falls back to the runtime's cloud address. If that is empty too, the
    // addresses derived below stay empty instead of becoming bare paths such as "/graph".
    const std::string base = settings.baseUrl.empty() ? rt.options().cloudUrl : settings.baseUrl;
    services.databaseURL = base;
    services.graphUrl = base.empty() ? "" : base + "/graph";
    services.facebookAppId = settings.facebookAppId;
    services.facebookClientToken = settings.facebookClientToken;
    services.requestTimeoutSeconds = settings.requestTimeoutSeconds;

    sdk::FirebaseAuthRest::Config auth;
    auth.identityToolkitUrl = base.empty() ? "" : base + "/identitytoolkit";
    auth.secureTokenUrl = base.empty() ? "" : base + "/securetoken";
    auth.apiKey = settings.apiKey;
    auth.timeoutSeconds = settings.requestTimeoutSeconds;
    // The signed-in user stays with the player record's folder (a test's or a second device's own).
    if (!rt.dataDir().empty())
        auth.userFile = std::filesystem::path(rt.dataDir()) / "firebase-user.json";
    services.auth = std::make_unique<sdk::FirebaseAuthRest>(rt.http(), auth);
    services.database =
        std::make_unique<sdk::FirebaseDatabaseRest>(rt.http(), settings.requestTimeoutSeconds);
    services.firebase.auth = services.auth.get();
    services.firebase.database = services.database.get();
    // The development cloud on this machine is reachable whenever the program is not told to be offline;
    // any other address needs the device's network.
    const bool loopback = !base.empty() && engine::HttpClient::IsLoopbackUrl(base);
    const engine::Reachability* reachability = &rt.reachability();
    // Captures the pointer, not its present answer, so each call asks about the network anew. With
    // a loopback base only offline() can make the result false.
    services.firebase.isInternetAvailable = [reachability, loopback] {
        return !reachability->offline() && (loopback || reachability->IsReachable());
    };
    return services;
}

CloudServices* FindCloudServices(engine::Scene& scene) {
    engine::SceneObject* object = scene.Find("CloudServices");
    return object ? object->GetComponent<CloudServices>() : nullptr;
}

sdk::FacebookDesktop& AddFacebookPlatform(engine::Scene& scene, CloudServices& services,
                                          sdk::DeviceLoginDialog& dialog) {
    auto& platform = scene.CreateObject("FacebookPlatform").AddComponent<sdk::FacebookDesktop>();
    platform.http = scene.GetSystem<engine::HttpClient>();
    // The platform keeps the dialog's address, so the dialog must outlive its use there.
    platform.dialog = &dialog;
    platform.config.graphUrl = services.graphUrl;
    platform.config.appId = services.facebookAppId;
    platform.config.clientToken = services.facebookClientToken;
    platform.config.timeoutSeconds = services.requestTimeoutSeconds;
    return platform;
}
