#pragma once

#include <functional>
#include <string>

// Sign in with Apple: the service starts a login carrying a nonce (the SHA-256 digest of a raw nonce
// the caller keeps) and answers once with an identity token or an error text.
namespace sdk {

struct AppleLoginArgs {
    std::string error;          // non-empty when the login failed
    std::string identityToken;  // the JSON Web Token whose nonce claim is the digest sent
};

class ISignInWithApple {
  public:
    virtual ~ISignInWithApple() = default;
    virtual void LoginWithAppleId(const std::string& nonce,
                                  std::function<void(const AppleLoginArgs&)> onLogin) = 0;
};

// This platform has no Sign in with Apple service: a login is logged and never answered (the game
// hides the button, so no player meets it).
class SignInWithAppleUnavailable : public ISignInWithApple {
  public:
    void LoginWithAppleId(const std::string& nonce,
                          std::function<void(const AppleLoginArgs&)> onLogin) override;
};

}  // namespace sdk
