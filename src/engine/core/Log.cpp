#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

bool g_quiet = false;

void DefaultSink(LogLevel level, std::string_view line) {
    if (g_quiet)
        return;
    const char* tag = level == LogLevel::Info ? "info" : (level == LogLevel::Warning ? "warning" : "error");
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}

std::mutex& WriteMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

// Outside services log from their own threads: one line is written whole before the next.
void Log::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(WriteMutex());
    CurrentSink()(level, line);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

void Log::SetQuiet(bool quiet) {
    g_quiet = quiet;
}

LogCapture::LogCapture(bool forward) {
    _previous = Log::SetSink([this, forward](LogLevel level, std::string_view line) {
        _lines.push_back({level, std::string(line)});
        if (forward && _previous)
            _previous(level, line);
    });
}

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
