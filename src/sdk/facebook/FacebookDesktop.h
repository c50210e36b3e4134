#pragma once

#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "sdk/facebook/FacebookPlatform.h"
#include "sdk/http/RestCall.h"

namespace engine {
class HttpClient;
}

// The Facebook platform on the desktop, over Facebook's public protocols: login through the device
// login flow (the program asks for a code, the dialog shows where to enter it, and the program polls
// until the login is approved, refused or expired; cancel closes the dialog and ends the login), the
// access token (in memory only), Graph API GET requests and app activation events.
namespace sdk {

class DeviceLoginDialog;

class FacebookDesktop : public engine::Component, public IFacebookPlatform {
  public:
    struct Config {
        std::string graphUrl;  // "https://graph.facebook.com"; empty: the platform cannot initialise
        std::string appId;
        std::string clientToken;
        double timeoutSeconds = 15;
    };

    engine::HttpClient* http = nullptr;
    DeviceLoginDialog* dialog = nullptr;
    Config config;

    bool IsInitialized() const override { return _initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    bool IsLoggedIn() const override { return !_accessToken.empty(); }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> onResult) override;
    std::optional<std::string> CurrentAccessToken() const override;
    void API(const std::string& query, std::function<void(const GraphResult&)> onResult) override;
    void LogOut() override { _accessToken.clear(); }

    bool loginRunning() const { return static_cast<bool>(_onLogin); }

    void OnCreate() override;
    void OnDestroy() override;

  private:
    using Clock = std::chrono::steady_clock;
    std::string AppToken() const { return config.appId + "|" + config.clientToken; }
    engine::HttpRequest Post(const std::string& path, std::string form) const;
    void CodeReceived(const engine::HttpResponse& response);
    engine::Routine PollLater(double seconds);
    void Poll();
    void StatusReceived(const engine::HttpResponse& response);
    void EndLogin(LoginResult result);

    bool _initialized = false;
    std::string _accessToken;
    std::function<void(const LoginResult&)> _onLogin;
    std::string _deviceCode;
    double _interval = 5;
    Clock::time_point _codeExpires{};
    engine::RoutineHandle _poll;
    engine::HttpHandle _loginRequest;
    rest::Requests _requests;
    engine::ScopedSubscription _cancel;
};

}  // namespace sdk
