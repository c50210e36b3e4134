/*
 * Passes log lines to one replaceable sink under a shared mutex. The default sink prints each line
 * to standard error at once or, while buffering is on, appends it to a shared text that is written
 * out in larger pieces. SetBuffered installs the exit and abort hooks before it turns gathering
 * on, so gathered text has a way out if the process ends. LogCapture works by swapping the sink
 * and putting the earlier one back.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace engine {
namespace {

bool g_quiet = false;

const char* TagOf(LogLevel level) {
    return level == LogLevel::Info ? "info" : (level == LogLevel::Warning ? "warning" : "error");
}

// The default output's gathered lines (Log::SetBuffered). Guarded by WriteMutex, except in the abort
// handler, which only reads it.
struct Gathered {
    // Atomic because FrameEnded reads it before taking the mutex.
    std::atomic<bool> on{false};
    std::string text;
    std::chrono::steady_clock::time_point oldest;
    bool exitHookSet = false;
    bool abortHookSet = false;
    struct sigaction previousAbort {};
};
constexpr std::size_t kGatherBytes = 64 * 1024;

Gathered& Pending() {
    static Gathered* gathered = new Gathered;  // never freed: the exit hook may run after statics end
    return *gathered;
}

// write() may accept only part of the data: if it takes 4096 of 5000 bytes, the loop goes on with
// the other 904. An interrupted call is retried; any other failure drops the rest.
void WriteOut(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(STDERR_FILENO, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void WritePending(Gathered& g) {
    if (g.text.empty())
        return;
    std::fflush(stderr);  // anything written through stdio before these lines goes first
    WriteOut(g.text.data(), g.text.size());
    g.text.clear();
}

void DefaultSink(LogLevel level, std::string_view line) {
    if (g_quiet)
        return;
    Gathered& g = Pending();
    if (!g.on.load(std::memory_order_relaxed)) {
        std::fprintf(stderr, "[%s] %.*s\n", TagOf(level), static_cast<int>(line.size()), line.data());
        return;
    }
    if (g.text.empty())
        g.oldest = std::chrono::steady_clock::now();
    g.text += '[';
    g.text += TagOf(level);
    g.text += "] ";
    g.text += line;
    g.text += '\n';
    // Tested after the append, so a warning goes out behind the information lines gathered before
    // it and the order holds.
    if (level != LogLevel::Info || g.text.size() >= kGatherBytes)
        WritePending(g);
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}

std::mutex& WriteMutex() {
    static std::mutex mutex;
    return mutex;
}

void FlushAtExit() {
    std::lock_guard lock(WriteMutex());
    WritePending(Pending());
}

// An abort (a failed assertion, std::terminate) writes what has gathered, then aborts as it would have.
// Only async-signal-safe calls here: the lines go out with write().
void FlushAtAbort(int signal) {
    Gathered& g = Pending();
    WriteOut(g.text.data(), g.text.size());
    g.text.clear();
    // SIGABRT is blocked while its handler runs, so the raised signal is delivered on return, to
    // the action restored here.
    sigaction(SIGABRT, &g.previousAbort, nullptr);
    raise(signal);
}

}  // namespace

// Outside services log from their own threads: one line is written whole before the next.
void Log::Write(LogLevel level, std::string_view line) {
    // The mutex is not recursive and stays held during the sink call, so a sink must not log
    // through Log itself.
    std::lock_guard lock(WriteMutex());
    CurrentSink()(level, line);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // An empty sink brings back the default output.
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

void Log::SetQuiet(bool quiet) {
    g_quiet = quiet;
}

void Log::SetBuffered(bool buffered) {
    std::lock_guard lock(WriteMutex());
    Gathered& g = Pending();
    if (!buffered) {
        g.on.store(false, std::memory_order_relaxed);
        WritePending(g);
        return;
    }
    g.text.reserve(kGatherBytes + 1024);
    // A hook is installed once however often buffering is switched; a failed attempt leaves the
    // flag false and is repeated on the next call.
    if (!g.exitHookSet)
        g.exitHookSet = std::atexit(FlushAtExit) == 0;
    if (!g.abortHookSet) {
        struct sigaction action {};
        action.sa_handler = FlushAtAbort;
        sigemptyset(&action.sa_mask);
        g.abortHookSet = sigaction(SIGABRT, &action, &g.previousAbort) == 0;
    }
    g.on.store(true, std::memory_order_relaxed);
}

void Log::FrameEnded() {
    Gathered& g = Pending();
    // With buffering off, a frame end costs one atomic read and no lock.
    if (!g.on.load(std::memory_order_relaxed))
        return;
    std::lock_guard lock(WriteMutex());
    if (!g.text.empty() &&
        std::chrono::steady_clock::now() - g.oldest >= std::chrono::milliseconds(kHeldForMs))
        WritePending(g);
}

LogCapture::LogCapture(bool forward) {
    _previous = Log::SetSink([this, forward](LogLevel level, std::string_view line) {
        _lines.push_back({level, std::string(line)});
        if (forward && _previous)
            _previous(level, line);
    });
}

// Puts back the sink found at construction, so nested captures must end in reverse order of their
// creation.
LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    out.reserve(_lines.size());
    for (const auto& l : _lines)
        out.push_back(l.text);
    return out;
}

// Matches whole lines: "score" does not find "score 10".
bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : _lines)
        n += l.text == text ? 1 : 0;
    return n;
}

}  // namespace engine
