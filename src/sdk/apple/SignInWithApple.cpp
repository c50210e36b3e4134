/*
 * Logs a warning and drops the callback without calling it, so a caller must not wait for an
 * answer.
 */
#include "sdk/apple/SignInWithApple.h"

#include "engine/core/Log.h"

namespace sdk {

void SignInWithAppleUnavailable::LoginWithAppleId(const std::string& /*nonce*/,
                                                  std::function<void(const AppleLoginArgs&)> /*onLogin*/) {
    engine::Log::Warning("Sign in with Apple is not available on this platform; the login gets no answer");
}

}  // namespace sdk
