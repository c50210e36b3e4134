/*
 * Ties each Apple login to a random raw nonce: Login stores it and sends Apple only its digest,
 * and OnLogin puts the stored raw value into the credential.
 */
#include "player/social/AppleLoginController.h"

#include "engine/core/Log.h"
#include "engine/system/Crypto.h"

std::string AppleLoginController::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) {
    return engine::Sha256Hex(rawNonce);
}

std::string AppleLoginController::GenerateRawNonce() {
    // Thirty-two random bytes written as two hexadecimal digits each give the 64 characters.
    return engine::SecureRandom::HexString(32);
}

void AppleLoginController::Login(std::function<void(const sdk::AuthCredential&)> onComplete,
                                 std::function<void()> onError) {
    engine::Log::Info("SIWA Login called");
    // Nonce and callbacks are stored before the request goes out because OnLogin reads them from
    // the members when the answer arrives.
    _rawNonce = GenerateRawNonce();
    _onComplete = std::move(onComplete);
    _onError = std::move(onError);
    if (!appleLogin)
        return;  // no service: no answer, as on a platform without it
    appleLogin->LoginWithAppleId(GenerateSHA256NonceFromRawNonce(_rawNonce),
                                 [this, life = std::weak_ptr<char>(_life)](const sdk::AppleLoginArgs& args) {
                                     // The weak pointer expires with this controller, so a late
                                     // answer is dropped instead of reaching a destroyed object.
                                     if (!life.expired())
                                         OnLogin(args);
                                 });
}

void AppleLoginController::OnLogin(const sdk::AppleLoginArgs& args) {
    if (!args.error.empty()) {
        engine::Log::Info("SIWA Errors occurred: " + args.error);
        if (_onError)
            _onError();
        return;
    }
    engine::Log::Info("SIWA Attemting to sign in (Apple)");
    const sdk::AuthCredential credential =
        sdk::AuthCredential::OAuth("apple.com", args.identityToken, _rawNonce);
    engine::Log::Info("SIWA Apple Credentials received!");
    if (_onComplete)
        _onComplete(credential);
}
