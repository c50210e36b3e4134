/*
 * Drives the Facebook platform from initialisation to credential. The constructors activate the
 * app at once when the platform is ready, and otherwise start initialisation, whose answer
 * InitCallback handles. ContinueWithFacebook then makes sure a user is logged in, after which
 * GetCredential can turn the current access token into a credential. Login state is asked of the
 * platform each time; _loggedIn only records that ContinueWithFacebook succeeded.
 */
#include "player/social/FacebookSetup.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

FacebookSetup::FacebookSetup(sdk::IFacebookPlatform& platform, std::function<bool()> isInternetAvailable)
    : _platform(platform), _isInternetAvailable(std::move(isInternetAvailable)) {
    if (_platform.IsInitialized())
        _platform.ActivateApp();
    else
        _platform.Init([this, life = std::weak_ptr<char>(_life)] {
            if (!life.expired())
                InitCallback();
        });
}

FacebookSetup::FacebookSetup(sdk::IFacebookPlatform& platform, std::function<bool()> isInternetAvailable,
                             std::function<void(bool)> initCallback)
    : _platform(platform), _isInternetAvailable(std::move(isInternetAvailable)) {
    engine::Log::Info("FB INIT (PRE)");
    if (_platform.IsInitialized()) {
        _platform.ActivateApp();
    } else {
        _platform.Init([this, life = std::weak_ptr<char>(_life)] {
            if (!life.expired())
                InitCallback();
        });
        engine::Log::Info("FB INIT");
    }
    initExternalCallback = std::move(initCallback);
}

void FacebookSetup::InitCallback() {
    if (!_platform.IsInitialized()) {
        engine::Log::Info("Failed to Initialize the Facebook SDK");
        return;
    }
    _platform.ActivateApp();
    if (initExternalCallback)
        initExternalCallback(_platform.IsLoggedIn());
}

// Both callbacks must be set, since they are called without a test. The network is checked first,
// so being offline fails even for a user who is already logged in.
void FacebookSetup::ContinueWithFacebook(std::function<void()> onComlete, std::function<void()> onFail) {
    if (_isInternetAvailable && !_isInternetAvailable()) {
        engine::Log::Info("No internet connection");
        onFail();
        return;
    }
    // An existing login completes at once, before this method returns, and starts no new request.
    if (_platform.IsLoggedIn()) {
        _loggedIn = true;
        engine::Log::Info("Already Logged in");
        onComlete();
        return;
    }
    _platform.LogInWithReadPermissions(
        setPermissions, [this, life = std::weak_ptr<char>(_life), onComlete = std::move(onComlete),
                         onFail = std::move(onFail)](const sdk::IFacebookPlatform::LoginResult& result) {
            if (life.expired())
                return;
            // Empty error text alone is not success: the platform must also report a logged-in
            // user, so a result with neither still ends in onFail.
            if (!result.error.empty() || !_platform.IsLoggedIn()) {
                engine::Log::Info("FB error: " + result.error);
                onFail();
                return;
            }
            engine::Log::Info("FB login successful");
            _loggedIn = true;
            onComlete();
        });
}

std::optional<sdk::AuthCredential> FacebookSetup::GetCredential() const {
    if (!_platform.IsLoggedIn())
        return std::nullopt;
    auto token = _platform.CurrentAccessToken();
    if (!token || token->empty())
        return std::nullopt;
    return sdk::AuthCredential::Facebook(*token);
}

void FacebookSetup::GetUserInfo(std::function<void(const std::map<std::string, std::string>&)> onComlete,
                                std::function<void()> onFail) {
    // The answer captures only the two callbacks and not this object, so it needs no life check.
    _platform.API("/me?fields=id,name,friends",
                  [onComlete = std::move(onComlete),
                   onFail = std::move(onFail)](const sdk::IFacebookPlatform::GraphResult& result) {
                      // With exceptions turned off, malformed JSON gives a discarded value, and a
                      // request error gives null; neither is an object, so one test covers both.
                      const nlohmann::json doc = result.error.empty()
                                                     ? nlohmann::json::parse(result.rawResult, nullptr, false)
                                                     : nlohmann::json();
                      if (!doc.is_object()) {
                          if (onFail)
                              onFail();
                          return;
                      }
                      std::map<std::string, std::string> info;
                      // For example, {"id":"7","friends":{"data":[]}} gives id as 7 without quotes
                      // and friends as the text {"data":[]}.
                      for (const auto& [key, value] : doc.items())
                          info[key] = value.is_string() ? value.get<std::string>() : value.dump();
                      if (onComlete)
                          onComlete(info);
                  });
}
