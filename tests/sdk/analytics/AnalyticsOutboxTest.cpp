/*
 * Drives an outbox that keeps analytics lines in a JSONL file, one JSON object per line, each test
 * in a temporary directory of its own. Append takes a function that builds a line's body, and the
 * outbox puts seq and time in front of it. A batch is asked for with RequestBatch and picked up
 * later with TakeBatch; its lines stay in the file until Acknowledge is called with the batch's
 * last seq. Warnings reach the log through ReportMessages, so a LogCapture has to exist before
 * that call.
 */
#include "sdk/analytics/AnalyticsOutbox.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/system/AtomicFile.h"
#include "support/TempDir.h"

namespace sdk {
namespace {

// A line that is not JSON makes parse throw and so fails the test. A file that cannot be opened
// gives an empty vector, the same as an empty file.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

// The name is captured by value, so the body can still be built after the argument is gone.
// ordered_json keeps type before name, which the check of the raw text relies on.
AnalyticsOutbox::LineBody Event(std::string name) {
    return [name] { return nlohmann::ordered_json{{"type", "event"}, {"name", name}}; };
}

TEST(AnalyticsOutboxTest, LinesAreNumberedStampedAndKeptAcrossRuns) {
    TempDir dir;
    const auto file = dir / "analytics/firebase.jsonl";
    {
        AnalyticsOutbox outbox(file, 1u << 20);
        outbox.Append(Event("a"));
        outbox.Append(Event("b"));
        outbox.Flush();
        EXPECT_EQ(outbox.pendingLines(), 2u);
    }
    {
        AnalyticsOutbox outbox(file, 1u << 20);
        outbox.Append(Event("c"));
    }  // the destructor writes what was appended
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The third line comes from a second outbox on the same file, so it gets seq 3 only if
        // numbering resumes from what the file holds.
        EXPECT_EQ(lines[i]["seq"], i + 1);
        EXPECT_EQ(lines[i]["name"], std::string(1, static_cast<char>('a' + i)));
        EXPECT_EQ(lines[i]["time"].get<std::string>().size(), std::string("2026-12-25T03:50:00.123Z").size());
    }
    // The line's own fields follow seq and time, in the order the service gave them.
    std::ifstream in(file);
    // Read as raw text, because nlohmann::json sorts its keys and would hide the order they were
    // written in.
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.substr(0, 8), "{\"seq\":1");
    EXPECT_NE(first.find("\"type\":\"event\",\"name\":\"a\"}"), std::string::npos) << first;
}

TEST(AnalyticsOutboxTest, BatchesStartAtTheOldestLineAndOnlyAcknowledgedLinesLeave) {
    TempDir dir;
    AnalyticsOutbox outbox(dir / "engine.jsonl", 1u << 20);
    for (const char* name : {"a", "b", "c", "d", "e"})
        outbox.Append(Event(name));
    outbox.Flush();
    // Asks once, then polls about every millisecond, up to 2000 times. If no batch comes, a
    // default Batch is returned and the caller's checks have to notice.
    auto take = [&](std::size_t lines) {
        outbox.RequestBatch(lines);
        std::optional<AnalyticsOutbox::Batch> batch;
        for (int i = 0; i < 2000 && !batch; ++i) {
            batch = outbox.TakeBatch();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return batch.value_or(AnalyticsOutbox::Batch{});
    };
    AnalyticsOutbox::Batch first = take(3);
    EXPECT_EQ(first.lines, 3u);
    EXPECT_EQ(first.lastSeq, 3u);
    const auto array = nlohmann::json::parse(first.json);
    ASSERT_TRUE(array.is_array());
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(array[2]["name"], "c");
    EXPECT_EQ(take(3).lastSeq, 3u);  // not acknowledged: the same lines again

    // Acknowledging seq 3 removes a, b and c together. The next request asks for 10 lines and gets
    // the two that are left, seq 4 and 5.
    outbox.Acknowledge(first.lastSeq);
    AnalyticsOutbox::Batch rest = take(10);
    EXPECT_EQ(rest.lines, 2u);
    EXPECT_EQ(rest.lastSeq, 5u);
    outbox.Acknowledge(rest.lastSeq);
    EXPECT_EQ(take(10).lines, 0u);
    EXPECT_EQ(outbox.pendingLines(), 0u);
    EXPECT_TRUE(Lines(dir / "engine.jsonl").empty());
}

TEST(AnalyticsOutboxTest, AFullOutboxDropsItsOldestLinesWithOneWarning) {
    TempDir dir;
    engine::LogCapture log;
    // A line here takes at least 75 bytes, so 200 of them come to over 15000, more than three
    // times this bound.
    const std::size_t bound = 4000;
    {
        AnalyticsOutbox outbox(dir / "facebook.jsonl", bound);
        for (int i = 0; i < 200; ++i) {
            outbox.Append(Event("event_" + std::to_string(i)));
            if (i % 20 == 0)
                outbox.Flush();
        }
        outbox.Flush();
        outbox.ReportMessages();
    }
    EXPECT_EQ(
        log.Count(
            "Analytics outbox facebook.jsonl: over 4000 bytes; the oldest lines are dropped (this warning "
            "shows once)"),
        1)
        << ::testing::PrintToString(log.Texts());
    const auto lines = Lines(dir / "facebook.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(std::filesystem::file_size(dir / "facebook.jsonl"), bound);
    EXPECT_EQ(lines.back()["name"], "event_199");  // the newest stay, in order
    // Starts at 1 because the first surviving seq depends on line lengths. Steps of exactly one
    // show that lines were dropped from the front and not from the middle.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]["seq"].get<int>(), lines[i - 1]["seq"].get<int>() + 1);
}

TEST(AnalyticsOutboxTest, ALineCutShortByACrashIsDroppedAndTheRestKept) {
    TempDir dir;
    const auto file = dir / "appsflyer.jsonl";
    // Two of the four lines cannot be parsed: the one in the middle and the last, cut off inside a
    // key. The cut line's seq 3 is free again, so the appended line takes it.
    ASSERT_EQ(engine::WriteFileAtomically(
                  file, "{\"seq\":1,\"name\":\"a\"}\nnot json\n{\"seq\":2,\"name\":\"b\"}\n{\"seq\":3,\"na"),
              "");
    engine::LogCapture log;
    {
        AnalyticsOutbox outbox(file, 1u << 20);
        outbox.Append(Event("c"));
        outbox.Flush();
        outbox.ReportMessages();
    }
    EXPECT_TRUE(log.Contains("Analytics outbox appsflyer.jsonl: 2 unreadable line(s) dropped"));
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "a");
    EXPECT_EQ(lines[1]["name"], "b");
    EXPECT_EQ(lines[2]["name"], "c");
    EXPECT_EQ(lines[2]["seq"], 3);  // numbering goes on after the last whole line
}

}  // namespace
}  // namespace sdk
