#pragma once

#include <string>

// A credential of an identity provider that the authentication service exchanges for its own user.
// It carries tokens: never log it.
namespace sdk {

struct AuthCredential {
    std::string providerId;   // "facebook.com" or "apple.com"
    std::string accessToken;  // Facebook: the access token
    std::string idToken;      // Apple: the identity token
    std::string rawNonce;     // Apple: the nonce whose digest the identity token carries

    static AuthCredential Facebook(std::string accessToken) {
        return {"facebook.com", std::move(accessToken), {}, {}};
    }
    static AuthCredential OAuth(std::string providerId, std::string idToken, std::string rawNonce) {
        return {std::move(providerId), {}, std::move(idToken), std::move(rawNonce)};
    }
};

struct FirebaseUser {
    std::string userId;
    std::string displayName;
};

}  // namespace sdk
