/*
 * Runs the uploader with real outbox files, a real HTTP client and a loopback server that stands
 * for the collecting service. Each outbox is added under a service name, which becomes the last
 * part of the URL its batches are posted to. Nothing moves by itself: RunUntil has to keep calling
 * Poll on the client and Update on the uploader until the awaited count is reached. The server's
 * handlers run on its own threads, so what they share with the test is atomic or guarded by a
 * mutex.
 */
#include "sdk/analytics/AnalyticsUploader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "engine/core/Log.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace sdk {
namespace {

// A server that records every batch it accepts, after answering `failuresFirst` requests with 500.
struct Collector {
    testsupport::LoopbackHttpServer server;
    std::mutex mutex;
    std::vector<std::pair<std::string, nlohmann::json>> accepted;  // path, batch
    std::atomic<int> failuresFirst{0};
    std::atomic<int> requests{0};

    void Start() {
        server.server().Post("/collect/(\\w+)", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests;
            // Refused before the body is read, so a refused batch never appears in accepted,
            // though it does count in requests. With failuresFirst at 3, the fourth request is the
            // first one recorded.
            if (failuresFirst > 0) {
                --failuresFirst;
                res.status = 500;
                return;
            }
            std::lock_guard lock(mutex);
            // matches[1] is the service name from the path: a post to /collect/engine is stored
            // under "engine".
            accepted.emplace_back(req.matches[1], nlohmann::json::parse(req.body));
            res.status = 204;
        });
        server.Start();
    }
    // Joins the service's batches in order of arrival and keeps repeats, so comparing with an
    // exact list catches both reordered lines and lines sent twice.
    std::vector<int> Seqs(const std::string& service) {
        std::lock_guard lock(mutex);
        std::vector<int> seqs;
        for (const auto& [path, batch] : accepted) {
            if (path == service) {
                for (const auto& line : batch)
                    seqs.push_back(line["seq"].get<int>());
            }
        }
        return seqs;
    }
};

AnalyticsOutbox::LineBody Event(int i) {
    return [i] { return nlohmann::ordered_json{{"type", "event"}, {"name", "e" + std::to_string(i)}}; };
}

class AnalyticsUploaderTest : public ::testing::Test {
  protected:
    // Retry delays stay between 0.05 and 0.2 s so that several failures fit well within RunUntil's
    // 10 s. Batches of 3 make a handful of lines need more than one request.
    AnalyticsUploadSettings Settings(int port) {
        AnalyticsUploadSettings s;
        s.url = "http://127.0.0.1:" + std::to_string(port) + "/collect/";
        s.batchLines = 3;
        s.firstRetrySeconds = 0.05;
        s.maxRetrySeconds = 0.2;
        s.requestTimeoutSeconds = 2;
        s.idleCheckSeconds = 0.01;
        return s;
    }
    // Drives the uploader on a steady clock until `done` or 10 s.
    bool RunUntil(AnalyticsUploader& uploader, const std::function<bool()>& done) {
        const auto start = std::chrono::steady_clock::now();
        return testsupport::PollUntil(
            [&] {
                http.Poll();
                uploader.Update(
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            },
            done, 10.0);
    }

    engine::LogCapture log;
    TempDir dir;
    engine::HttpClient http;
};

TEST_F(AnalyticsUploaderTest, BatchesArriveInOrderPerServiceAndLeaveTheOutbox) {
    Collector collector;
    collector.Start();
    AnalyticsOutbox engineBox(dir / "engine.jsonl", 1u << 20);
    AnalyticsOutbox firebaseBox(dir / "firebase.jsonl", 1u << 20);
    // Declared after the outboxes, so it is destroyed before them.
    AnalyticsUploader uploader(http, Settings(collector.server.port()));
    uploader.Add("engine", engineBox);
    uploader.Add("firebase", firebaseBox);
    for (int i = 0; i < 7; ++i)
        engineBox.Append(Event(i));
    firebaseBox.Append(Event(100));
    engineBox.Flush();
    firebaseBox.Flush();
    ASSERT_TRUE(RunUntil(uploader, [&] { return uploader.uploadedLines() == 8; }));
    // Each outbox numbers its own lines: the firebase line is named e100 but has seq 1.
    EXPECT_EQ(collector.Seqs("engine"), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(collector.Seqs("firebase"), (std::vector<int>{1}));
    EXPECT_EQ(collector.requests, 4);  // 3 + 3 + 1 engine lines, 1 firebase line
    // uploadedLines tells nothing about the file on disk, hence the Flush before its size is read.
    engineBox.Flush();
    EXPECT_EQ(std::filesystem::file_size(dir / "engine.jsonl"), 0u);
}

TEST_F(AnalyticsUploaderTest, AServerAnswering500GetsTheLinesLaterAndNothingTwice) {
    Collector collector;
    // Set before the server starts, so the very first request is already refused.
    collector.failuresFirst = 3;
    collector.Start();
    AnalyticsOutbox box(dir / "facebook.jsonl", 1u << 20);
    AnalyticsUploader uploader(http, Settings(collector.server.port()));
    uploader.Add("facebook", box);
    for (int i = 0; i < 5; ++i)
        box.Append(Event(i));
    ASSERT_TRUE(RunUntil(uploader, [&] { return uploader.uploadedLines() == 5; }));
    EXPECT_EQ(collector.Seqs("facebook"), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(uploader.failedBatches(), 3u);
    // The message gives whole seconds, so the first delay of 0.05 s reads as 0.
    EXPECT_TRUE(log.Contains("Analytics upload of facebook failed (HTTP 500); again in 0 s"));
}

TEST_F(AnalyticsUploaderTest, LinesWrittenBeforeAKillAndAServerOutageAreSentAtTheNextStart) {
    // The first run writes its lines and ends before any upload (as a killed process would leave them).
    {
        AnalyticsOutbox first(dir / "appsflyer.jsonl", 1u << 20);
        for (int i = 0; i < 4; ++i)
            first.Append(Event(i));
    }
    // The next run starts while the server is down: nothing listens on the port yet.
    Collector collector;
    // The probe server finds a usable port and gives it up at the end of its block, leaving a
    // known port with no listener.
    int port = 0;
    {
        testsupport::LoopbackHttpServer probe;
        probe.Start();
        port = probe.port();
    }
    AnalyticsOutbox box(dir / "appsflyer.jsonl", 1u << 20);
    AnalyticsUploader uploader(http, Settings(port));
    uploader.Add("appsflyer", box);
    // Waiting for a second failure shows that the uploader tries again after the first. The failed
    // batches must leave all four lines pending.
    ASSERT_TRUE(RunUntil(uploader, [&] { return uploader.failedBatches() >= 2; }));
    EXPECT_EQ(uploader.uploadedLines(), 0u);
    EXPECT_EQ(box.pendingLines(), 4u);

    // The route is set here because Collector::Start would also start the server, which has to
    // come up on the port the uploader already uses. This one answers 200 instead of 204, and both
    // count as accepted.
    collector.server.server().Post(
        "/collect/(\\w+)", [&](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(collector.mutex);
            collector.accepted.emplace_back(req.matches[1], nlohmann::json::parse(req.body));
            res.status = 200;
        });
    ASSERT_TRUE(collector.server.StartOn(port));
    ASSERT_TRUE(RunUntil(uploader, [&] { return uploader.uploadedLines() == 4; }));
    EXPECT_EQ(collector.Seqs("appsflyer"), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace sdk
