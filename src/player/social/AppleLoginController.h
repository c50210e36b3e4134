#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "sdk/apple/SignInWithApple.h"
#include "sdk/firebase/AuthCredential.h"

// Wraps Sign in with Apple: each login carries the SHA-256 digest of a fresh raw nonce, and the
// answer's identity token becomes a credential of the "apple.com" provider together with that raw
// nonce, so the authentication service can match the token's nonce claim with it.
class AppleLoginController : public engine::Component {
  public:
    sdk::ISignInWithApple* appleLogin = nullptr;  // set in the scene

    void Login(std::function<void(const sdk::AuthCredential&)> onComplete, std::function<void()> onError);
    void OnLogin(const sdk::AppleLoginArgs& args);

    // The SHA-256 digest of the UTF-8 bytes of rawNonce as 64 lower-case hexadecimal digits.
    static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);
    // 64 characters from the secure random source.
    static std::string GenerateRawNonce();

    const std::string& rawNonce() const { return _rawNonce; }

  private:
    std::function<void(const sdk::AuthCredential&)> _onComplete;
    std::function<void()> _onError;
    std::string _rawNonce;
    std::shared_ptr<char> _life = std::make_shared<char>();
};
