// The development cloud as a client sees it over HTTP on loopback: the device login, the sign-in with
// its access token, and the database nodes that only their own user's ID token reaches.
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/CloudDevServer.h"
#include "support/TempDir.h"

namespace {

using devserver::CloudDevServer;
using nlohmann::json;

// Gives each test a running server with its own data file and a client connected to it. Start may
// be called again within a test to bring up a second server on the same file, which is how a
// restart is played through.
class CloudDevServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = temp.path();  // a folder of this run's own, so runs of the test at the same time keep apart
        std::filesystem::create_directories(dir);
        Start();
    }
    // The server goes first, so that it no longer runs when its folder is deleted.
    void TearDown() override {
        server.reset();
        std::filesystem::remove_all(dir);
    }
    // Port 0 lets the system choose a free port, which is known only after the start. The client
    // is therefore made last, and made anew with every start.
    void Start() {
        CloudDevServer::Options options;
        options.dataFile = dir / "cloud.json";
        server = std::make_unique<CloudDevServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(0, error)) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        client->set_read_timeout(5, 0);
    }

    // Leaves `status` at 0 when no HTTP answer came at all. Parsing runs without exceptions: a
    // body that is not JSON comes back as a discarded value.
    json Post(const std::string& path, const std::string& body, const char* type, int& status) {
        auto r = client->Post(path.c_str(), body, type);
        status = r ? r->status : 0;
        return r ? json::parse(r->body, nullptr, false) : json();
    }

    // The whole way from a device code to a Facebook access token approved as `account`.
    std::string FacebookToken(const std::string& account) {
        int status = 0;
        // The answer holds two codes: `code` is what the device polls with, `user_code` is what
        // the person approves. %7C is the encoded "|" inside the app's token.
        const json code = Post("/graph/v2.6/device/login", "access_token=app%7Ctoken",
                               "application/x-www-form-urlencoded", status);
        // EXPECT and not ASSERT, because GoogleTest's fatal checks work only in functions that
        // return void.
        EXPECT_EQ(status, 200);
        const std::string form = "code=" + code["code"].get<std::string>();
        // Polling before the approval has to report a pending login; the same form is posted again
        // afterwards and then yields the token.
        const json pending =
            Post("/graph/v2.6/device/login_status", form, "application/x-www-form-urlencoded", status);
        EXPECT_EQ(pending["error"]["error_subcode"], 1349174) << pending;
        auto approved = client->Get(
            ("/dev/approve?code=" + code["user_code"].get<std::string>() + "&user=" + account).c_str());
        EXPECT_TRUE(approved && approved->status == 200);
        const json token =
            Post("/graph/v2.6/device/login_status", form, "application/x-www-form-urlencoded", status);
        EXPECT_EQ(status, 200) << token;
        return token.value("access_token", "");
    }

    // The provider's token travels as a form string inside the JSON body, so `postBody` is itself
    // an encoded form and not a nested object.
    json SignIn(const std::string& facebookToken, int& status) {
        const json body = {{"postBody", "access_token=" + facebookToken + "&providerId=facebook.com"},
                           {"requestUri", "http://localhost"},
                           {"returnSecureToken", true}};
        return Post("/identitytoolkit/v1/accounts:signInWithIdp?key=dev-api-key", body.dump(),
                    "application/json", status);
    }

    TempDir temp;
    std::filesystem::path dir;
    std::unique_ptr<CloudDevServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(CloudDevServerTest, DeviceLoginThenSignInThenOwnNodeOnly) {
    int status = 0;
    const json user = SignIn(FacebookToken("test2"), status);
    ASSERT_EQ(status, 200) << user;
    EXPECT_EQ(user["localId"], "uid-test2");
    EXPECT_EQ(user["displayName"], "Grace Brewster Hopper");
    // The database takes the ID token as a query parameter, not as a header.
    const std::string auth = "?auth=" + user["idToken"].get<std::string>();

    // A node that was never written is not an error: it reads as JSON null.
    auto missing = client->Get(("/users/uid-test2.json" + auth).c_str());
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->body, "null");
    auto put = client->Put(("/users/uid-test2.json" + auth).c_str(), R"({"coins":5})", "application/json");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200);
    // Looks into the store directly, so the write is confirmed without relying on the server's own
    // GET.
    EXPECT_EQ(server->store().Node("uid-test2"), json({{"coins", 5}}));

    // Another user's node, an encoded path that would climb out of it, no token, a bad body: refused.
    for (const char* path :
         {"/users/uid-test1.json", "/users/..%2Fuid-test1.json", "/users/uid-test2%2Fx.json"}) {
        // The token is valid in all three requests; it is the path that does not match its user.
        // In the last one, %2F turns the user's own key into a longer one, which must not count as
        // a match.
        auto r = client->Put((std::string(path) + auth).c_str(), R"({"coins":9})", "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 401) << path;
    }
    auto anonymous = client->Get("/users/uid-test2.json");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
    // Right user and right path, so this gets past the token check and fails on the body: 400
    // instead of 401.
    auto garbage = client->Put(("/users/uid-test2.json" + auth).c_str(), "{coins", "application/json");
    ASSERT_TRUE(garbage);
    EXPECT_EQ(garbage->status, 400);
    EXPECT_FALSE(server->store().Node("uid-test1"));
    EXPECT_FALSE(server->store().Node("../uid-test1"));
    const auto asked = server->store().NodeKeysAsked();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "../uid-test1"), asked.end()) << "one whole key, decoded";
}

TEST_F(CloudDevServerTest, RefusedLoginsAndUnknownTokensGetNoUser) {
    int status = 0;
    const json code = Post("/graph/v2.6/device/login", "", "application/x-www-form-urlencoded", status);
    // Refusing uses the user code, as approving does, while the poll below uses the device's code.
    auto refused = client->Get(("/dev/refuse?code=" + code["user_code"].get<std::string>()).c_str());
    ASSERT_TRUE(refused && refused->status == 200);
    const json answer = Post("/graph/v2.6/device/login_status", "code=" + code["code"].get<std::string>(),
                             "application/x-www-form-urlencoded", status);
    EXPECT_EQ(status, 400);
    EXPECT_FALSE(answer["error"].contains("error_subcode")) << "neither pending nor expired: " << answer;
    auto unknownAccount = client->Get("/dev/approve?code=NOPE&user=test9");
    ASSERT_TRUE(unknownAccount);
    EXPECT_EQ(unknownAccount->status, 404);
    // The returned JSON is ignored; the status alone tells that the token was refused.
    SignIn("not-a-token", status);
    EXPECT_EQ(status, 400);
}

TEST_F(CloudDevServerTest, NodesAndRefreshTokensOutliveARestart) {
    int status = 0;
    const json user = SignIn(FacebookToken("test1"), status);
    ASSERT_EQ(status, 200);
    auto put = client->Put(("/users/uid-test1.json?auth=" + user["idToken"].get<std::string>()).c_str(),
                           R"({"coins":42})", "application/json");
    ASSERT_TRUE(put && put->status == 200);
    // Both are dropped before Start. Otherwise Start would construct the new server while the old
    // one was still running, and the test would not show that the data came back from the file.
    client.reset();
    server.reset();
    Start();
    EXPECT_EQ(server->store().Node("uid-test1"), json({{"coins", 42}}));
    // Signs in with the refresh token issued before the restart, which the new server can know
    // only from the data file.
    const json refreshed =
        Post("/securetoken/v1/token?key=dev-api-key",
             "grant_type=refresh_token&refresh_token=" + user["refreshToken"].get<std::string>(),
             "application/x-www-form-urlencoded", status);
    ASSERT_EQ(status, 200) << refreshed;
    // This endpoint names its fields user_id and id_token, where the sign-in calls them localId
    // and idToken.
    EXPECT_EQ(refreshed["user_id"], "uid-test1");
    auto get =
        client->Get(("/users/uid-test1.json?auth=" + refreshed["id_token"].get<std::string>()).c_str());
    ASSERT_TRUE(get);
    EXPECT_EQ(json::parse(get->body), json({{"coins", 42}}));
}

TEST_F(CloudDevServerTest, FaultsAnswerAsConfiguredAndHangingRequestsEndWithTheServer) {
    server->SetFault(CloudDevServer::Service::Database, CloudDevServer::Fault::Error500);
    // Sent without a token, which would normally give 401. The 500 shows that the fault takes
    // effect ahead of the token check.
    auto failed = client->Get("/users/x.json");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    // Setting a fault replaces the one before it for the same service.
    server->SetFault(CloudDevServer::Service::Database, CloudDevServer::Fault::Garbage);
    auto garbage = client->Get("/users/x.json");
    ASSERT_TRUE(garbage);
    EXPECT_TRUE(json::parse(garbage->body, nullptr, false).is_discarded());
    server->SetFault(CloudDevServer::Service::Database, CloudDevServer::Fault::Hang);
    // 300000 microseconds, or 0.3 s, so the hanging request does not cost the 5 s set in Start.
    client->set_read_timeout(0, 300000);
    EXPECT_FALSE(client->Get("/users/x.json")) << "no answer within the client's timeout";
    server->Stop();  // returns although a request is still held
}

// A stop right after the start ends the server: the start returns only once it serves.
TEST(CloudDevServerStopTest, AStopRightAfterTheStartEnds) {
    // The stop lost its race with the server's thread about once in a hundred or two.
    for (int i = 0; i < 1000; ++i) {
        CloudDevServer server({});
        std::string error;
        ASSERT_TRUE(server.Start(0, error)) << error;
        // Stop runs on a thread of its own so that this one can give up waiting after 10 s.
        auto stopped = std::async(std::launch::async, [&] { server.Stop(); });
        if (stopped.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // The stuck stop cannot be joined, so the test program ends here.
            std::fprintf(stderr, "a stop right after start %d never ended\n", i);
            // A future from std::async waits for its thread in its destructor, so leaving the loop
            // or failing the test normally would hang as well. _Exit ends the process without
            // running destructors.
            std::_Exit(1);
        }
    }
}

}  // namespace
