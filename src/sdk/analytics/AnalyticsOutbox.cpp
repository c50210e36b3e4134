/*
 * Keeps queued records in a file, one per line, until a consumer of batches confirms them. Callers
 * only touch small fields under _mutex, while one writer thread does the JSON and file work
 * outside that lock. Each pass of the writer swaps out the queue, appends those lines, cuts
 * acknowledged lines off the front, reads a requested batch and then publishes the results. _index
 * mirrors the file, and byte offsets are sums of its sizes, so the two must change together.
 */
#include "sdk/analytics/AnalyticsOutbox.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>

#include "engine/system/AtomicFile.h"

namespace sdk {
namespace {

// Lines are written when the owner wakes the writer (once per frame at most) or, failing that, this late.
constexpr auto kIdleWake = std::chrono::seconds(1);

std::string UtcTime(std::chrono::system_clock::time_point time) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    // 1234567 ms gives second 1234 here and the fraction .567 from ms % 1000 below.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(ms % 1000));
    return text;
}

// The seq of a stored line, or nothing when the line is not one of ours (damaged, cut short).
std::optional<std::uint64_t> SeqOf(std::string_view line) {
    // The false turns off exceptions: bad JSON comes back as a discarded value, which is no object
    // and fails the next test.
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    const auto seq = parsed.find("seq");
    if (seq == parsed.end() || !seq->is_number_unsigned())
        return std::nullopt;
    return seq->get<std::uint64_t>();
}

}  // namespace

AnalyticsOutbox::AnalyticsOutbox(std::filesystem::path file, std::size_t maxBytes)
    : _file(std::move(file)), _maxBytes(maxBytes) {
    _writer = std::thread([this] { WriterLoop(); });
}

AnalyticsOutbox::~AnalyticsOutbox() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _writer.join();
    if (_out)
        std::fclose(_out);
}

void AnalyticsOutbox::Append(LineBody body) {
    // No wake-up here: an event never pays for a thread switch; Wake does it once per frame.
    std::lock_guard lock(_mutex);
    // The time is taken here, not when the line is written. The body runs later on the writer
    // thread, so whatever it captures must still be valid then.
    _queue.push_back({std::chrono::system_clock::now(), std::move(body)});
    ++_appended;
    _pending.fetch_add(1, std::memory_order_relaxed);
    _queued.store(true, std::memory_order_relaxed);
}

void AnalyticsOutbox::Wake() {
    if (_queued.exchange(false, std::memory_order_relaxed))
        _wake.notify_all();
}

void AnalyticsOutbox::Flush() {
    std::unique_lock lock(_mutex);
    // Both goals are fixed now, so lines appended during the wait do not prolong it. With
    // _appended at 12 and _flushed at 9, three more lines must be handled. Lines that failed to
    // write count too, so a disk error does not block the caller forever.
    const std::uint64_t target = _appended;
    const std::uint64_t ack = _ackSeq;
    _wake.notify_all();
    _written.wait(lock, [&] { return _flushed >= target && _ackDone >= ack; });
}

void AnalyticsOutbox::RequestBatch(std::size_t maxLines) {
    {
        std::lock_guard lock(_mutex);
        // Zero means no request, hence the minimum of 1.
        _batchRequest = std::max<std::size_t>(1, maxLines);
    }
    _wake.notify_all();
}

std::optional<AnalyticsOutbox::Batch> AnalyticsOutbox::TakeBatch() {
    std::lock_guard lock(_mutex);
    std::optional<Batch> batch = std::move(_batchReady);
    // A moved-from optional still holds a value, so without the reset the next call would return a
    // hollow batch.
    _batchReady.reset();
    return batch;
}

void AnalyticsOutbox::Acknowledge(std::uint64_t lastSeq) {
    {
        std::lock_guard lock(_mutex);
        _ackSeq = std::max(_ackSeq, lastSeq);
    }
    _wake.notify_all();
}

void AnalyticsOutbox::ReportMessages() {
    if (!_hasMessages.exchange(false, std::memory_order_acquire))
        return;
    std::vector<std::pair<engine::LogLevel, std::string>> messages;
    {
        std::lock_guard lock(_mutex);
        if (_messages.empty())
            return;
        messages.swap(_messages);
    }
    for (const auto& [level, text] : messages)
        engine::Log::Write(level, text);
}

void AnalyticsOutbox::Note(engine::LogLevel level, std::string text) {
    // The mutex is not recursive, so the file methods that call this must run without holding it.
    std::lock_guard lock(_mutex);
    _messages.emplace_back(level, "Analytics outbox " + _file.filename().string() + ": " + std::move(text));
    _hasMessages.store(true, std::memory_order_release);
}

void AnalyticsOutbox::WriterLoop() {
    Load();
    std::uint64_t acknowledged = 0;
    for (;;) {
        std::vector<Queued> lines;
        std::size_t batchRequest = 0;
        std::uint64_t ack = 0;
        bool stop = false;
        {
            std::unique_lock lock(_mutex);
            _wake.wait_for(lock, kIdleWake, [&] {
                return _stop || !_queue.empty() || _batchRequest > 0 || _ackSeq > acknowledged ||
                       _flushed < _appended;
            });
            lines.swap(_queue);
            batchRequest = std::exchange(_batchRequest, 0);
            ack = _ackSeq;
            stop = _stop;
        }
        // Writing comes first, then dropping, then reading, so a batch can include lines just
        // queued but none acknowledged by this pass.
        if (!lines.empty())
            WriteLines(lines);
        if (ack > acknowledged) {
            DropThrough(ack);
            acknowledged = ack;
        }
        std::optional<Batch> batch;
        if (batchRequest > 0)
            batch = ReadBatch(batchRequest);
        {
            std::lock_guard lock(_mutex);
            _flushed += lines.size();
            _ackDone = acknowledged;
            if (batch)
                _batchReady = std::move(batch);
            // Append only adds to this count; here it is corrected for lost and dropped lines. 40
            // lines in the file plus 2 queued meanwhile give 42.
            _pending.store(_index.size() + _queue.size(), std::memory_order_relaxed);
        }
        _written.notify_all();
        if (stop) {
            // Lines may have been queued after the swap above; then another pass writes them
            // before the thread ends.
            std::lock_guard lock(_mutex);
            if (_queue.empty())
                return;
        }
    }
}

void AnalyticsOutbox::Load() {
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    std::string contents;
    if (engine::ReadWholeFile(_file, contents)) {
        std::string kept;
        std::size_t damaged = 0;
        std::size_t start = 0;
        while (start < contents.size()) {
            std::size_t end = contents.find('\n', start);
            const bool complete = end != std::string::npos;
            if (!complete)
                end = contents.size();
            const std::string_view line(contents.data() + start, end - start);
            start = end + 1;
            if (line.empty())
                continue;
            // A last line without its newline counts as damaged even if it would parse, since the
            // next append would be glued to it.
            const std::optional<std::uint64_t> seq = complete ? SeqOf(line) : std::nullopt;
            if (!seq) {
                ++damaged;
                continue;
            }
            _index.push_back({*seq, line.size() + 1});
            _fileBytes += line.size() + 1;
            _lastSeq = std::max(_lastSeq, *seq);
            kept.append(line).push_back('\n');
        }
        // The damaged bytes must leave the file as well, or offsets summed from _index would point
        // into the wrong lines.
        if (damaged > 0) {
            Note(engine::LogLevel::Warning, std::to_string(damaged) + " unreadable line(s) dropped");
            if (std::string error = engine::WriteFileAtomically(_file, kept); !error.empty())
                Note(engine::LogLevel::Error, error);
        }
    }
    OpenForAppend();
    std::lock_guard lock(_mutex);
    _pending.store(_index.size() + _queue.size(), std::memory_order_relaxed);
}

void AnalyticsOutbox::OpenForAppend() {
    if (_out)
        std::fclose(_out);
    _out = std::fopen(_file.c_str(), "ab");
    if (!_out)
        Note(engine::LogLevel::Error, std::string("cannot open for writing: ") + std::strerror(errno));
}

void AnalyticsOutbox::WriteLines(std::vector<Queued>& lines) {
    if (!_out)
        OpenForAppend();
    for (Queued& q : lines) {
        nlohmann::ordered_json line;
        // The number is used up even if the write fails, so seqs rise but may have gaps.
        line["seq"] = ++_lastSeq;
        line["time"] = UtcTime(q.time);
        // A field named seq or time would overwrite the one set above, so bodies must not use
        // those names.
        nlohmann::ordered_json body = q.body();
        for (auto& [key, value] : body.items())
            line[key] = std::move(value);
        // With replace, invalid UTF-8 becomes a substitute character; the default handler would
        // throw and end the program from this thread. Newlines inside strings are escaped, so a
        // record stays on one line.
        std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text.push_back('\n');
        if (!_out || std::fwrite(text.data(), 1, text.size(), _out) != text.size()) {
            Note(engine::LogLevel::Error, "a line could not be written; it is lost");
            continue;
        }
        _index.push_back({_lastSeq, text.size()});
        _fileBytes += text.size();
    }
    // Rewrite and ReadBatch open the file by its path, so buffered lines must reach it before they
    // run.
    if (_out)
        std::fflush(_out);
    EnforceBound();
}

void AnalyticsOutbox::EnforceBound() {
    if (_fileBytes <= _maxBytes)
        return;
    // Going well below the bound leaves room, so the next lines do not each force a rewrite. A
    // bound of 1000 bytes gives 750.
    const std::size_t target = _maxBytes / 4 * 3;
    std::size_t drop = 0;
    std::size_t bytes = _fileBytes;
    while (drop < _index.size() && bytes > target)
        bytes -= _index[drop++].bytes;
    if (!_boundWarned) {
        _boundWarned = true;
        Note(engine::LogLevel::Warning, "over " + std::to_string(_maxBytes) +
                                            " bytes; the oldest lines are dropped (this warning shows once)");
    }
    Rewrite(drop);
}

void AnalyticsOutbox::DropThrough(std::uint64_t seq) {
    std::size_t drop = 0;
    // With seqs 5, 6, 7, 8 and an acknowledgement of 7, three lines go. If the bound has already
    // dropped them, nothing is rewritten.
    while (drop < _index.size() && _index[drop].seq <= seq)
        ++drop;
    if (drop > 0)
        Rewrite(drop);
}

// Cuts the oldest lines by replacing the file with the rest of it. For sizes 120, 80 and 100,
// dropping two keeps the bytes from 200 on. _index and _fileBytes change only after the file did,
// so a failed replacement leaves them as they were.
bool AnalyticsOutbox::Rewrite(std::size_t dropLines) {
    std::size_t dropBytes = 0;
    for (std::size_t i = 0; i < dropLines; ++i)
        dropBytes += _index[i].bytes;
    std::string contents;
    if (!engine::ReadWholeFile(_file, contents) || contents.size() < dropBytes) {
        Note(engine::LogLevel::Error, "cannot read back the file");
        return false;
    }
    if (std::string error = engine::WriteFileAtomically(_file, std::string_view(contents).substr(dropBytes));
        !error.empty()) {
        Note(engine::LogLevel::Error, error);
        return false;
    }
    _index.erase(_index.begin(), _index.begin() + static_cast<std::ptrdiff_t>(dropLines));
    _fileBytes -= dropBytes;
    OpenForAppend();  // the old handle still points at the replaced file
    return true;
}

AnalyticsOutbox::Batch AnalyticsOutbox::ReadBatch(std::size_t maxLines) {
    Batch batch;
    const std::size_t count = std::min(maxLines, _index.size());
    if (count == 0)
        return batch;
    // The oldest lines are the file's first bytes, so one read of the summed sizes gets them. They
    // stay in the file until acknowledged.
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < count; ++i)
        bytes += _index[i].bytes;
    std::string contents(bytes, '\0');
    std::FILE* in = std::fopen(_file.c_str(), "rb");
    const bool read = in && std::fread(contents.data(), 1, bytes, in) == bytes;
    if (in)
        std::fclose(in);
    if (!read) {
        Note(engine::LogLevel::Error, "cannot read lines to upload");
        return batch;
    }
    batch.json.reserve(bytes + 2);
    batch.json.push_back('[');
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            batch.json.push_back(',');
        batch.json.append(contents, start, _index[i].bytes - 1);  // without its newline
        start += _index[i].bytes;
    }
    batch.json.push_back(']');
    batch.lines = count;
    batch.lastSeq = _index[count - 1].seq;
    return batch;
}

}  // namespace sdk
