// The nonce of a Sign in with Apple login: the digest sent with the login is SHA-256 of the raw nonce,
// and the credential built from the answer carries that same raw nonce.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "player/social/AppleLoginController.h"

namespace {

struct DigestCase {
    const char* raw;
    const char* digest;
};

// The standard's test vectors (FIPS 180-2 and the empty message) and a text whose UTF-8 bytes are hashed.
const DigestCase kDigests[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"\xC3\xA9t\xC3\xA9", "bd010c64132bf5cae8aea89f6762515727dcf68a5dd1de813c87f50a16c4513c"},
};

TEST(AppleLoginControllerTest, DigestIsSha256OfTheRawNonceInLowerCaseHex) {
    for (const DigestCase& c : kDigests)
        EXPECT_EQ(AppleLoginController::GenerateSHA256NonceFromRawNonce(c.raw), c.digest)
            << '"' << c.raw << '"';
}

TEST(AppleLoginControllerTest, RawNoncesAreLongAndFresh) {
    const std::string a = AppleLoginController::GenerateRawNonce();
    const std::string b = AppleLoginController::GenerateRawNonce();
    EXPECT_GE(a.size(), 32u);
    EXPECT_NE(a, b);
}

// Answers the login with what the test gives it, remembering the nonce it was asked to carry.
class ScriptedApple : public sdk::ISignInWithApple {
  public:
    sdk::AppleLoginArgs answer;
    std::string nonceSent;
    void LoginWithAppleId(const std::string& nonce,
                          std::function<void(const sdk::AppleLoginArgs&)> onLogin) override {
        nonceSent = nonce;
        onLogin(answer);
    }
};

TEST(AppleLoginControllerTest, AnswerBecomesAnAppleCredentialWithTheRawNonceOrAnError) {
    engine::Scene scene;
    auto& controller = scene.CreateObject("Apple").AddComponent<AppleLoginController>();
    ScriptedApple apple;
    controller.appleLogin = &apple;

    apple.answer.identityToken = "identity-token";
    std::optional<sdk::AuthCredential> credential;
    int errors = 0;
    controller.Login([&](const sdk::AuthCredential& c) { credential = c; }, [&] { ++errors; });
    ASSERT_TRUE(credential);
    EXPECT_EQ(credential->providerId, "apple.com");
    EXPECT_EQ(credential->idToken, "identity-token");
    EXPECT_EQ(credential->rawNonce, controller.rawNonce());
    EXPECT_EQ(apple.nonceSent, AppleLoginController::GenerateSHA256NonceFromRawNonce(controller.rawNonce()));
    EXPECT_TRUE(credential->accessToken.empty());

    apple.answer = {"the user cancelled", ""};
    credential.reset();
    controller.Login([&](const sdk::AuthCredential& c) { credential = c; }, [&] { ++errors; });
    EXPECT_FALSE(credential);
    EXPECT_EQ(errors, 1);
}

}  // namespace
