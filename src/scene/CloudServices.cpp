#include "scene/CloudServices.h"

#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "scene/AccountsUi.h"

CloudServices& BuildCloudServices(engine::Runtime& rt, const AccountsSettings& settings) {
    auto& services = rt.scene().CreateObject("CloudServices").AddComponent<CloudServices>();
    const std::string base = settings.baseUrl.empty() ? rt.options().cloudUrl : settings.baseUrl;
    services.databaseURL = base;
    services.graphUrl = base.empty() ? "" : base + "/graph";
    services.facebookAppId = settings.facebookAppId;
    services.facebookClientToken = settings.facebookClientToken;
    services.requestTimeoutSeconds = settings.requestTimeoutSeconds;
    const bool offline = rt.options().offline;
    services.firebase.isInternetAvailable = [offline] { return !offline; };
    return services;
}

CloudServices* FindCloudServices(engine::Scene& scene) {
    engine::SceneObject* object = scene.Find("CloudServices");
    return object ? object->GetComponent<CloudServices>() : nullptr;
}

sdk::IFacebookPlatform* AddFacebookPlatform(engine::Scene& /*scene*/, CloudServices& /*services*/,
                                            sdk::DeviceLoginDialog& /*dialog*/) {
    return nullptr;
}
