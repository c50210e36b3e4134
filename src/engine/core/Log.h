#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One line per event at information, warning or error level. Many lines are part of the game's
// contract, so tests capture them (LogCapture) and assert the exact text.
namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Replaces the output (standard error by default); returns the previous sink.
    static Sink SetSink(Sink sink);
    // Silences the default output (captures still see every line).
    static void SetQuiet(bool quiet);

    // While on, the default output gathers information lines and writes them out together: when a
    // frame ends and the oldest has waited kHeldFor, when many have gathered, before a warning or an
    // error (which are written at once), when buffering is turned off, at exit and at an abort. Every
    // line still comes out, in order. For long headless runs, where a write per line is a good part of
    // the cost; off by default.
    static void SetBuffered(bool buffered);
    // Writes out the gathered lines when they are due (the scene calls it when a frame ends).
    static void FrameEnded();
    static constexpr int kHeldForMs = 100;
};

// Records every line written while it lives (and still forwards them to the previous sink unless
// told to keep quiet).
class LogCapture {
  public:
    explicit LogCapture(bool forward = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return _lines; }
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { _lines.clear(); }

  private:
    std::vector<Line> _lines;
    Log::Sink _previous;
};

}  // namespace engine
