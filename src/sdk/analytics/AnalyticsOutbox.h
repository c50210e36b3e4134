#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace sdk {

// The record of what one analytics service received, one JSON object per line in a file of the data
// folder (analytics/<service>.jsonl), and at the same time the outbox of the lines not yet uploaded.
//
// Append returns at once: a writer thread of the outbox turns the line into JSON, numbers it ("seq",
// one more than the last line ever written to that file), stamps its time ("time", UTC, milliseconds)
// and appends it. The uploader asks for a batch from the oldest line on and acknowledges it once the
// server answered 2xx; only then do those lines leave the file, so lines survive a crash, a kill or a
// server outage, and are sent again at the next start. The file is bounded: past maxBytes the oldest
// lines are dropped (down to three quarters of the bound) with one warning per run. Unreadable lines
// (a line cut by a crash) are dropped at start with a warning. The writer never logs itself: its
// messages are logged on the main thread by ReportMessages.
class AnalyticsOutbox {
  public:
    using LineBody = std::function<nlohmann::ordered_json()>;
    struct Batch {
        std::uint64_t lastSeq = 0;  // the seq of the batch's last line (0: the batch is empty)
        std::size_t lines = 0;
        std::string json;  // the lines as one JSON array, "[{...},{...}]"
    };

    AnalyticsOutbox(std::filesystem::path file, std::size_t maxBytes);
    // Writes every line appended so far, then stops the writer.
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    // Queues one line; body runs on the writer thread and makes the line's own fields.
    void Append(LineBody body);
    // Starts the writer on the lines appended since the last wake (the owner calls it once per frame;
    // without it they are written within a second). Costs nothing when nothing was appended.
    void Wake();
    // Waits until every line appended so far is in the file and every acknowledged line has left it.
    void Flush();

    // Asks the writer for the oldest lines (at most maxLines); TakeBatch hands them over once read.
    void RequestBatch(std::size_t maxLines);
    std::optional<Batch> TakeBatch();
    // The server has the lines up to lastSeq: they leave the file.
    void Acknowledge(std::uint64_t lastSeq);

    // Lines in the file or on their way to it.
    std::size_t pendingLines() const { return _pending.load(std::memory_order_relaxed); }
    // Logs the writer's messages. Main thread.
    void ReportMessages();

    const std::filesystem::path& file() const { return _file; }

  private:
    struct Queued {
        std::chrono::system_clock::time_point time;
        LineBody body;
    };
    struct Entry {
        std::uint64_t seq;
        std::size_t bytes;  // with its newline
    };

    void WriterLoop();
    void Load();
    void WriteLines(std::vector<Queued>& lines);
    void DropThrough(std::uint64_t seq);
    void EnforceBound();
    bool Rewrite(std::size_t dropLines);
    Batch ReadBatch(std::size_t maxLines);
    void OpenForAppend();
    void Note(engine::LogLevel level, std::string text);  // writer thread; takes the lock

    const std::filesystem::path _file;
    const std::size_t _maxBytes;

    // Shared with the writer, under _mutex.
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _written;
    std::vector<Queued> _queue;
    std::uint64_t _appended = 0;  // lines appended so far
    std::uint64_t _flushed = 0;   // lines the writer has handled
    std::size_t _batchRequest = 0;
    std::optional<Batch> _batchReady;
    std::uint64_t _ackSeq = 0;
    std::uint64_t _ackDone = 0;  // the acknowledgement the file reflects
    bool _stop = false;
    std::vector<std::pair<engine::LogLevel, std::string>> _messages;
    std::atomic<std::size_t> _pending{0};
    std::atomic<bool> _queued{false};
    std::atomic<bool> _hasMessages{false};

    // Writer thread only.
    std::deque<Entry> _index;  // the file's lines, oldest first
    std::size_t _fileBytes = 0;
    std::uint64_t _lastSeq = 0;
    std::FILE* _out = nullptr;
    bool _boundWarned = false;

    std::thread _writer;
};

}  // namespace sdk
