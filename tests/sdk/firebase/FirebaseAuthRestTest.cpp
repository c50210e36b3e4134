// The authentication client against a loopback server whose answers the test releases one by one, so a
// token refresh and a sign-in can be made to cross in either order.
#include "sdk/firebase/FirebaseAuthRest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "engine/system/AtomicFile.h"
#include "engine/system/Http.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace sdk {
namespace {

// Holds a handler until the test opens it (or 10 s pass, so a failing test cannot wedge the server).
class Gate {
  public:
    void Open() {
        {
            std::lock_guard lock(_mutex);
            _open = true;
        }
        _changed.notify_all();
    }
    void Pass() {
        ++arrived;
        std::unique_lock lock(_mutex);
        _changed.wait_for(lock, std::chrono::seconds(10), [this] { return _open; });
    }
    std::atomic<int> arrived{0};

  private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
};

// The two authentication routes. Refreshes answer "refreshed-<n>"; a sign-in answers the user
// `signInUid` with the token "signed-in", or refuses when it is empty.
struct AuthServer {
    testsupport::LoopbackHttpServer server;
    Gate refreshes;
    Gate signIns;
    const std::string signInUid;

    explicit AuthServer(std::string uid) : signInUid(std::move(uid)) {
        server.server().Post(
            "/securetoken/v1/token", [this](const httplib::Request&, httplib::Response& res) {
                refreshes.Pass();
                const std::string token = "refreshed-" + std::to_string(refreshes.arrived.load());
                res.set_content(R"({"id_token":")" + token + R"(","refresh_token":"r1","expires_in":"3600"})",
                                "application/json");
            });
        server.server().Post("/identitytoolkit/v1/accounts:signInWithIdp", [this](const httplib::Request&,
                                                                                  httplib::Response& res) {
            signIns.Pass();
            if (signInUid.empty()) {
                res.status = 400;
                res.set_content(R"({"error":{"message":"INVALID_IDP_RESPONSE"}})", "application/json");
                return;
            }
            res.set_content(R"({"localId":")" + signInUid +
                                R"(","idToken":"signed-in","refreshToken":"r2",)"
                                R"("expiresIn":"3600"})",
                            "application/json");
        });
        server.Start();
    }
    ~AuthServer() {
        refreshes.Open();
        signIns.Open();
        server.Stop();
    }
};

// What one GetIdToken heard, every time it was answered.
struct TokenAnswers {
    std::vector<std::pair<std::optional<std::string>, std::string>> answers;  // token, error
    IFirebaseAuth::TokenDone Receiver() {
        return [this](const std::string* token, const std::string& error) {
            answers.emplace_back(token ? std::optional<std::string>(*token) : std::nullopt, error);
        };
    }
};

class FirebaseAuthRestTest : public ::testing::Test {
  protected:
    // A client of `server` whose kept user is uid-1 with a refresh token and, as after a launch, no ID
    // token yet.
    std::unique_ptr<FirebaseAuthRest> ClientOf(AuthServer& server, engine::HttpClient& http,
                                               const std::string& name) {
        FirebaseAuthRest::Config config;
        config.identityToolkitUrl = server.server.Url("/identitytoolkit");
        config.secureTokenUrl = server.server.Url("/securetoken");
        config.apiKey = "key";
        config.timeoutSeconds = 20;
        config.userFile = dir / (name + ".json");
        EXPECT_EQ(engine::WriteFileAtomically(config.userFile, R"({"userId":"uid-1","refreshToken":"r1"})"),
                  "");
        return std::make_unique<FirebaseAuthRest>(http, config);
    }

    TempDir dir;
};

// A sign-in that starts while a token refresh is in flight: whichever answer comes first, the refresh's
// waiter is answered exactly once, and later refreshes still run.
TEST_F(FirebaseAuthRestTest, ARefreshCrossedByASignInAnswersItsWaiterOnce) {
    const struct Case {
        const char* name;
        bool refreshAnswersFirst;
        const char* signInUid;  // empty: the sign-in is refused
        std::optional<std::string> token;
        const char* error;
    } cases[] = {
        {"the same user signs in again", false, "uid-1", "signed-in", ""},
        {"another user signs in", false, "uid-2", std::nullopt, "another user signed in meanwhile"},
        {"the refresh ends before the sign-in", true, "uid-1", "refreshed-1", ""},
        {"the sign-in is refused", false, "", "refreshed-1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AuthServer fresh(c.signInUid);  // gates and counts of this case's own
        // Gone before the server, so its connections close and the server stops at once.
        engine::HttpClient http;
        std::unique_ptr<FirebaseAuthRest> auth = ClientOf(fresh, http, c.name);
        auto PollUntil = [&](const std::function<bool()>& done) {
            return testsupport::PollUntil([&] { http.Poll(); }, done, 10.0);
        };
        TokenAnswers waiter;
        auth->GetIdToken(false, waiter.Receiver());
        ASSERT_TRUE(PollUntil([&] { return fresh.refreshes.arrived == 1; })) << "the refresh went out";

        int signInAnswers = 0;
        bool signedIn = false;
        auth->SignInWithCredential(AuthCredential::Facebook("fb-token"),
                                   [&](const FirebaseUser* user, const std::string&) {
                                       ++signInAnswers;
                                       signedIn = user != nullptr;
                                   });
        ASSERT_TRUE(PollUntil([&] { return fresh.signIns.arrived == 1; })) << "the sign-in went out";
        Gate& first = c.refreshAnswersFirst ? fresh.refreshes : fresh.signIns;
        Gate& second = c.refreshAnswersFirst ? fresh.signIns : fresh.refreshes;
        first.Open();
        ASSERT_TRUE(
            PollUntil([&] { return c.refreshAnswersFirst ? !waiter.answers.empty() : signInAnswers > 0; }));
        second.Open();
        ASSERT_TRUE(PollUntil([&] { return !waiter.answers.empty() && signInAnswers > 0; }))
            << "every waiter hears an answer";
        EXPECT_EQ(signedIn, *c.signInUid != '\0');

        // A forced refresh afterwards is sent and answered, and the first waiter is not answered again.
        TokenAnswers later;
        auth->GetIdToken(true, later.Receiver());
        ASSERT_TRUE(PollUntil([&] { return !later.answers.empty(); })) << "a later refresh runs";
        ASSERT_EQ(waiter.answers.size(), 1u);
        EXPECT_EQ(waiter.answers[0].first, c.token);
        EXPECT_EQ(waiter.answers[0].second, c.error);
        EXPECT_EQ(signInAnswers, 1);
        EXPECT_TRUE(later.answers[0].first.has_value()) << later.answers[0].second;
    }
}

}  // namespace
}  // namespace sdk
