/*
 * Checks that a game's HTTP requests are completed by the frame loop, once with the offline option
 * set and once against a loopback server. A component sends a single request from OnStart and
 * stores the answer together with the frame numbers of sending and completion. Each test steps the
 * app and then reads those fields back from the component in the scene.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/system/Http.h"
#include "engine/system/Reachability.h"
#include "support/HeadlessApp.h"
#include "support/LoopbackHttpServer.h"

namespace engine {
namespace {

using testsupport::HeadlessApp;

// Sends one request when it starts, through the scene's client, and keeps the handle.
class Requester : public Component {
  public:
    std::string url;
    std::optional<HttpResponse> response;
    // Both frame fields start at -1 and would compare equal if nothing ran, so the test asserts
    // that a response exists before comparing them.
    int frameOfSend = -1;
    bool completedInsideSend = false;
    int frameOfCompletion = -1;
    void OnStart() override {
        frameOfSend = static_cast<int>(scene().time().frameCount());
        HttpRequest request;
        request.url = url;
        // The callback writes through `this`, so the component must still be alive when the answer
        // arrives.
        _handle = scene().GetSystem<HttpClient>()->Send(std::move(request), [this](const HttpResponse& r) {
            response = r;
            frameOfCompletion = static_cast<int>(scene().time().frameCount());
        });
        // Read as soon as Send returns, so it is true only if the callback already ran within that
        // call.
        completedInsideSend = response.has_value();
    }

  private:
    HttpHandle _handle;
};

GameHooks RequesterHooks(const std::string& url) {
    GameHooks hooks;
    hooks.buildScene = [url](Runtime& rt) {
        // The url is set after AddComponent returns, which relies on OnStart running later; a
        // start inside AddComponent would send an empty url.
        rt.scene().CreateObject("requester").AddComponent<Requester>().url = url;
    };
    return hooks;
}

// Dereferences both lookups unchecked, so it needs an app whose scene was built by RequesterHooks.
Requester& FindRequester(HeadlessApp& app) {
    return *app.scene().Find("requester")->GetComponent<Requester>();
}

TEST(RuntimeNetwork, OfflineRunsReachNoNetworkAndTheirRequestsFailInTheFramePoll) {
    LogCapture log;
    HeadlessApp app(RequesterHooks("https://example.com/catalogue"), 1,
                    [](AppOptions& o) { o.offline = true; });
    // The probe answers yes and IsReachable must still be false: the offline option outranks it.
    app.runtime().reachability().SetProbe([] { return true; });
    EXPECT_FALSE(app.runtime().reachability().IsReachable());
    app.Step(2);
    Requester& r = FindRequester(app);
    ASSERT_TRUE(r.response);
    EXPECT_EQ(r.response->error, "offline");
    // Never inside Send: in the frame's poll, which runs after the starts of that frame.
    EXPECT_FALSE(r.completedInsideSend);
    EXPECT_EQ(r.frameOfCompletion, r.frameOfSend);
}

TEST(RuntimeNetwork, OnlineTheFrameLoopPollsRequestsToTheirCompletion) {
    testsupport::LoopbackHttpServer server;
    server.server().Get("/ping", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("pong", "text/plain");
    });
    server.Start();
    HeadlessApp app(RequesterHooks(server.Url("/ping")));
    Reachability& reachability = app.runtime().reachability();
    reachability.SetProbe([] { return true; });
    EXPECT_TRUE(reachability.IsReachable());
    reachability.SetProbe([] { return false; });
    EXPECT_FALSE(reachability.IsReachable());
    Requester* r = nullptr;
    // The answer takes an unknown number of frames, so the app is stepped until it is there. The
    // condition also leaves r pointing at the component for the assertions below.
    testsupport::PollUntil([&] { app.Step(); },
                           [&] { return (r = &FindRequester(app))->response.has_value(); });
    ASSERT_TRUE(r->response);
    EXPECT_EQ(r->response->body, "pong");
}

}  // namespace
}  // namespace engine
