/*
 * Drives HttpClient end to end against an HTTP server on the loopback address, then checks how
 * libcurl is opened and which URLs count as loopback. The fixture registers routes that echo,
 * fail, stall, send a large body or break off, and starts the server before each of its tests.
 * Completions are expected from Poll and not from Send, so a test either goes through Run, which
 * polls until the answer is in, or polls by hand to look at the states in between. The handle
 * returned by Send owns the request: it must stay alive for the completion to run, and dropping it
 * cancels.
 */
#include "engine/system/Http.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/system/CurlLibrary.h"
#include "support/LoopbackHttpServer.h"

namespace engine {
namespace {

using testsupport::LoopbackHttpServer;

// Members are destroyed in reverse order, so the client goes first, then the server it talks to,
// and the log capture last. Keep that order when adding members: requests still open are dropped
// while the server exists, and anything logged on the way down is still captured.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& s = _server.server();
        // Echoes the method, the body and the X-Test header; answers with a header of its own.
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            res.set_content(req.method + " " + req.get_header_value("X-Test") + " " + req.body, "text/plain");
        };
        s.Get("/echo", echo);
        s.Post("/echo", echo);
        s.Put("/echo", echo);
        s.Patch("/echo", echo);
        // The digits captured by the pattern become the status, so "/status/503" answers 503 with
        // a small body.
        s.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("error page", "text/plain");
        });
        // The answer is written only after Hold returns, which leaves a request in flight for the
        // tests of timeouts and cancelling.
        s.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            _server.Hold();
            res.set_content("late", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            std::string body(8u << 20, '\0');
            // The letters repeat every 26 bytes, so the expected byte follows from its index
            // alone: index 0 is 'a', 25 is 'z' and 26 is 'a' again. A lost or shifted piece of the
            // body shows up without keeping a second copy.
            for (std::size_t i = 0; i < body.size(); ++i)
                body[i] = static_cast<char>('a' + i % 26);
            res.set_content(body, "application/octet-stream");
        });
        // Only the byte count goes back, so a large upload can be checked without a large
        // download.
        s.Post("/size", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::to_string(req.body.size()), "text/plain");
        });
        // Promises 100000 bytes, sends 10 and drops the connection: the server goes mid-answer.
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100000, "text/plain",
                                     [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         sink.write("0123456789", 10);
                                         // Returning false tells httplib to give up on the answer,
                                         // which leaves the client 99990 bytes short of the
                                         // promised length.
                                         return false;
                                     });
        });
        _server.Start();
    }

    // Sends and polls until the completion ran (or 5 s); the response, when it ran.
    std::optional<HttpResponse> Run(HttpRequest request) {
        std::optional<HttpResponse> result;
        // The handle is kept in a local for the whole wait, because a discarded one would cancel
        // the request at once. The completion writes to result by reference, which works as it
        // runs before this function returns.
        HttpHandle handle = _client.Send(std::move(request), [&](const HttpResponse& r) { result = r; });
        testsupport::PollUntil([&] { _client.Poll(); }, [&] { return result.has_value(); });
        // Once the completion ran the handle must no longer be pending; a request that outlasts
        // the wait fails here and gives an empty optional.
        EXPECT_FALSE(handle.pending());
        return result;
    }
    std::optional<HttpResponse> Get(const std::string& path) {
        HttpRequest request;
        request.url = _server.Url(path);
        return Run(std::move(request));
    }

    LogCapture _log;
    LoopbackHttpServer _server;
    HttpClient _client;
};

TEST_F(HttpClientTest, EachMethodSendsItsBodyAndHeadersAndGetsTheAnswer) {
    // The echo route is registered under the same path for all four methods, so the method name in
    // the answer proves which one was really sent.
    for (HttpMethod method : {HttpMethod::Get, HttpMethod::Post, HttpMethod::Put, HttpMethod::Patch}) {
        HttpRequest request;
        request.method = method;
        request.url = _server.Url("/echo");
        request.headers = {{"X-Test", "h1"}};
        // GET goes without a body, so its expected answer is "GET h1 " with the trailing space,
        // while POST expects "POST h1 " followed by the JSON text.
        request.body = method == HttpMethod::Get ? "" : "{\"a\":1}";
        auto r = Run(request);
        ASSERT_TRUE(r) << HttpMethodName(method);
        EXPECT_TRUE(r->ok()) << r->error;
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(r->body, std::string(HttpMethodName(method)) + " h1 " + request.body);
        // The server sent "X-Reply"; the different spelling here checks that header lookup ignores
        // case.
        EXPECT_EQ(r->Header("x-REPLY"), "yes");
    }
    EXPECT_EQ(_client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, ClientAndServerErrorsArriveAsCompleteResponsesThatAreNotOk) {
    // An HTTP error status is still a finished exchange: error stays empty and the body is kept,
    // and only ok() tells it from a success. Callers can thus tell a refusal by the server from a
    // failed connection.
    for (int status : {404, 500, 503}) {
        auto r = Get("/status/" + std::to_string(status));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, status);
        EXPECT_EQ(r->error, "");
        EXPECT_EQ(r->body, "error page");
        EXPECT_FALSE(r->ok());
    }
}

TEST_F(HttpClientTest, BrokenExchangesReportAnErrorWithNoStatusAndNoPartialBody) {
    HttpRequest slow;
    slow.url = _server.Url("/hold");
    // Far below the 5 s that Run waits, so the request's own timeout ends the exchange and not the
    // end of polling.
    slow.timeoutSeconds = 0.2;
    HttpRequest closedPort;
    closedPort.url = "http://127.0.0.1:1/";  // nothing listens there
    HttpRequest broken;
    broken.url = _server.Url("/broken");
    // The three fail at different stages: no answer in time, no connection at all, and a
    // connection lost in mid-body.
    for (const HttpRequest& request : {slow, closedPort, broken}) {
        auto r = Run(request);
        ASSERT_TRUE(r) << request.url;
        EXPECT_EQ(r->status, 0) << request.url;
        EXPECT_NE(r->error, "") << request.url;
        // For "/broken" ten bytes may already have arrived; they must not reach the caller as if
        // they were the answer.
        EXPECT_EQ(r->body, "") << request.url;
    }
}

TEST_F(HttpClientTest, BodiesOfSeveralMegabytesTravelWholeBothWays) {
    auto down = Get("/big");
    ASSERT_TRUE(down);
    ASSERT_TRUE(down->ok()) << down->error;
    ASSERT_EQ(down->body.size(), 8u << 20);
    // First, middle and last byte are compared with the server's pattern: 4321 % 26 is 5, so 'f',
    // and the last index 8388607 gives 19, so 't'.
    for (std::size_t i : {std::size_t{0}, std::size_t{4321}, down->body.size() - 1})
        EXPECT_EQ(down->body[i], static_cast<char>('a' + i % 26)) << i;

    HttpRequest up;
    up.method = HttpMethod::Post;
    up.url = _server.Url("/size");
    // Without a type libcurl labels a posted body as a form, and httplib accepts far smaller
    // bodies for forms than for plain data.
    up.headers = {{"Content-Type", "application/octet-stream"}};
    up.body.assign(5u << 20, 'x');
    auto r = Run(up);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, std::to_string(5u << 20)) << r->status << " " << r->error;

    HttpRequest capped;
    capped.url = _server.Url("/big");
    // The limit of 1048576 bytes is an eighth of what "/big" sends, and the same number must
    // appear in the error.
    capped.maxResponseBytes = 1u << 20;
    auto tooLarge = Run(capped);
    ASSERT_TRUE(tooLarge);
    EXPECT_EQ(tooLarge->error, "response larger than 1048576 bytes");
    EXPECT_EQ(tooLarge->body, "");
}

TEST_F(HttpClientTest, DroppingTheHandleCancelsTheRequestAndItsCompletion) {
    // Counts the completions that ran; the cancelled ones must leave no trace in it.
    int calls = 0;
    HttpRequest request;
    request.url = _server.Url("/hold");
    {
        HttpHandle handle = _client.Send(request, [&](const HttpResponse&) { ++calls; });
        _client.Poll();
        EXPECT_TRUE(handle.pending());
        EXPECT_EQ(_client.pendingCount(), 1u);
    }
    // Leaving the block destroyed the handle, and the count drops at once, with no further Poll.
    EXPECT_EQ(_client.pendingCount(), 0u);

    // A handle assigned over cancels its old request too; a completion may cancel another one due in
    // the same poll, which then never runs.
    HttpHandle first = _client.Send(request, [&](const HttpResponse&) { ++calls; });
    // The new request has an unsupported scheme, so its completion comes due without the server
    // and is the one call counted at the end.
    first = _client.Send(HttpRequest{.url = "ftp://x"}, [&](const HttpResponse&) { ++calls; });
    // Declared ahead of the canceller because its completion captures this handle by reference,
    // but filled after it, so that the canceller's completion comes first. If Send ran completions
    // itself, the canceller would find an empty handle here and cancel nothing.
    HttpHandle second;
    HttpHandle canceller =
        _client.Send(HttpRequest{.url = "ftp://y"}, [&](const HttpResponse&) { second.Cancel(); });
    // Adding 100 makes a wrong run unmistakable: the total would be 101 and not 1.
    second = _client.Send(HttpRequest{.url = "ftp://z"}, [&](const HttpResponse&) { calls += 100; });
    for (int i = 0; i < 20; ++i)
        _client.Poll();
    EXPECT_EQ(calls, 1);  // only the refused "ftp://x"
    EXPECT_EQ(_client.pendingCount(), 0u);
}

// The handle lives outside the block, so the client is destroyed with the request still held by
// the server. Afterwards the handle must report nothing pending, Cancel must do nothing, and the
// completion must not have run.
TEST_F(HttpClientTest, AHandleOutlivingItsClientIsHarmless) {
    HttpHandle handle;
    {
        HttpClient client;
        HttpRequest request;
        request.url = _server.Url("/hold");
        handle =
            client.Send(request, [](const HttpResponse&) { FAIL() << "no completion after the client"; });
        client.Poll();
    }
    EXPECT_FALSE(handle.pending());
    handle.Cancel();
}

TEST_F(HttpClientTest, RefusedRequestsCompleteWithTheReasonAndNeverLeaveTheMachine) {
    struct Case {
        const char* url;
        bool offline;
        const char* error;
    };
    const Case cases[] = {
        {"http://example.com/api", false,
         "plain http is refused for example.com (only loopback hosts may use it)"},
        {"http://127.0.0.1.example.com/", false,
         "plain http is refused for 127.0.0.1.example.com (only loopback hosts may use it)"},
        {"http://127.0.0.1@example.com/", false,
         "plain http is refused for example.com (only loopback hosts may use it)"},
        {"https://example.com/api", true, "offline"},
        {"ftp://127.0.0.1/file", false, "not an http or https URL"},
        {"file:///etc/passwd", false, "not an http or https URL"},
        {"not a url", false, "not an http or https URL"},
    };
    for (const Case& c : cases) {
        // The setting stays on the client from one request to the next, so every case sets its own
        // value.
        _client.SetOffline(c.offline);
        HttpRequest request;
        request.url = c.url;
        auto r = Run(request);
        ASSERT_TRUE(r) << c.url;
        EXPECT_EQ(r->error, c.error) << c.url;
        EXPECT_EQ(r->status, 0) << c.url;
    }
    // Offline still reaches loopback servers (local development servers and tests).
    _client.SetOffline(true);
    auto local = Get("/echo");
    ASSERT_TRUE(local);
    EXPECT_TRUE(local->ok()) << local->error;
}

// libcurl is opened with the first request; where it cannot be, every request fails with the reason,
// at once, as refused requests do.
TEST(HttpClientLibraryTest, WithoutLibcurlEveryRequestFailsWithTheReason) {
    // The plus turns the lambda into a plain function pointer for the client to call as its
    // loader. Returning null with the reason in error stands in for a machine without libcurl.
    HttpClient client(+[](std::string* error) -> const CurlLibrary* {
        *error = "cannot load libcurl.so.4: not installed";
        return nullptr;
    });
    LogCapture log;
    std::optional<HttpResponse> result;
    HttpRequest request;
    request.url = "http://127.0.0.1:9/";
    HttpHandle handle = client.Send(request, [&](const HttpResponse& r) { result = r; });
    // One Poll has to be enough, since a refused request waits for no network.
    client.Poll();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok());
    EXPECT_EQ(result->status, 0);
    EXPECT_EQ(result->error, "cannot load libcurl.so.4: not installed");
    EXPECT_TRUE(log.Contains("HTTP: GET refused: cannot load libcurl.so.4: not installed"));
}

TEST(CurlLibraryTest, OpensLibcurlAndSaysWhyAnotherFileCannotServe) {
    const struct {
        const char* file;
        const char* error;  // the start of the reason; empty when the file serves
    } cases[] = {
        {"libcurl.so.4", ""},
        {"libsolitaire-no-such-library.so.1", "cannot load libsolitaire-no-such-library.so.1: "},
        {"libz.so.1", "libz.so.1 has no curl_global_init"},
    };
    for (const auto& c : cases) {
        const CurlOpening opened = OpenCurlLibrary(c.file);
        // Only the start is compared, as the system's own wording follows the prefix. An empty
        // expected reason matches any text, which is why the function pointers are checked as well
        // for that case.
        EXPECT_EQ(opened.error.substr(0, std::string(c.error).size()), c.error) << c.file;
        if (!*c.error) {
            EXPECT_TRUE(opened.functions.multi_perform && opened.functions.url_get) << c.file;
        }
    }
    EXPECT_TRUE(LoadCurl());
}

TEST(HttpClientUrlTest, LoopbackHostsAreTheLoopbackAddressesOnly) {
    struct Case {
        const char* url;
        bool loopback;
    };
    const Case cases[] = {
        {"http://localhost:8080/x", true},
        {"http://LOCALHOST/", true},
        {"http://127.0.0.1/", true},
        {"http://127.45.6.7:9/", true},
        {"http://[::1]:80/", true},
        {"http://[::ffff:127.0.0.1]/", true},
        {"http://128.0.0.1/", false},
        {"http://10.0.0.1/", false},
        {"http://localhost.example.com/", false},
        {"http://127.0.0.1.nip.io/", false},
        {"http://[::2]/", false},
        {"https://example.com/", false},
        {"garbage", false},
        {"http://127.0.0.1:8080?next=https://example.com/", true},
        {"http://127.0.0.1#@example.com", true},
        // Host parts only libcurl's parser can read are never taken for this machine.
        {"http://127.0.0.1@example.com/", false},
        {"http://user@127.0.0.1/", false},
        {"http://127.0.0.1%2eexample.com/", false},
        {"http://127.0.0.1\\@example.com/", false},
        {"http://127.0.0.1 .example.com/", false},
        {"http://127.0.0.1:80x/", false},
        {"http://127.0.0.1:/", false},
        {"http://[::1/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpClient::IsLoopbackUrl(c.url), c.loopback) << c.url;
}

}  // namespace
}  // namespace engine
