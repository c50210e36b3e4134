/*
 * Reads a script line by line and plays it on the runtime, finishing each command before the next
 * line is read. Each line is split into words, matched against a syntax table and checked in full
 * before it runs, so execution can rely on argument counts and ranges. Commands that need game
 * time step frames themselves, the pointer ones through Gestures. The first bad line or failed
 * screenshot ends the run with status 1; the end of input or a quit gives 0.
 */
#include "engine/app/ScriptDriver.h"

#include "engine/app/Gestures.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/app/KeyNames.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kMaxScriptSeconds = 24 * 3600;
// The limit is 5,184,000 frames, below 2^24, so a float argument still holds every whole count
// exactly.
constexpr int kMaxScriptFrames = 24 * 3600 * 60;
// The same upper bound Runtime::Resize clamps to, so an accepted size is applied unchanged.
constexpr int kMaxWindowSide = 16384;

// The returned views point into the caller's line, which must outlive them. A '#' starts a comment
// only at the beginning of a word: "a#b" stays one word, while "a #b" yields just "a".
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i >= line.size() || line[i] == '#')  // a comment runs to the end of the line
            break;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        out.push_back(line.substr(start, i - start));
    }
    return out;
}

// A decimal number ("12", "-0.5", "+3", "1e2"); hexadecimal ("0x10"), "inf" and "nan" are not numbers.
bool ParseNumber(std::string_view text, float& out) {
    // std::from_chars takes a minus sign but no plus, so the plus is removed here; without the
    // second check "+-3" would then pass as -3.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return false;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
    // Parsing must use up the whole word: "12px" stops at 'p' and "0x10" at 'x', so both fail.
    // from_chars does accept "inf" and "nan", which is why the finite test is needed.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Judges the value, not the spelling: "1e2" passes as 100 and "3.0" as 3, while "2.5" fails. Both
// bounds are inclusive.
bool ParseWhole(std::string_view text, float& out, float low, float high) {
    return ParseNumber(text, out) && out == std::floor(out) && out >= low && out <= high;
}

struct Syntax {
    const char* name;
    ScriptCommand::Kind kind;
    const char* usage;  // argument shape: "" none, "xy", "xyxyS", "S", "N", "WH", "key", "file", "onoff"
};

// Adding a command takes a row here and a case in Execute; a new argument shape also needs a
// branch in ParseScriptLine and a text in Expected.
constexpr Syntax kSyntax[] = {
    {"wait", ScriptCommand::Kind::Wait, "S"},        {"frames", ScriptCommand::Kind::Frames, "N"},
    {"press", ScriptCommand::Kind::Press, "xy"},     {"move", ScriptCommand::Kind::Move, "xy"},
    {"release", ScriptCommand::Kind::Release, "xy"}, {"tap", ScriptCommand::Kind::Tap, "xy"},
    {"drag", ScriptCommand::Kind::Drag, "xyxyS"},    {"key", ScriptCommand::Kind::Key, "key"},
    {"resize", ScriptCommand::Kind::Resize, "WH"},   {"pause", ScriptCommand::Kind::Pause, ""},
    {"resume", ScriptCommand::Kind::Resume, ""},     {"focus", ScriptCommand::Kind::Focus, "onoff"},
    {"state", ScriptCommand::Kind::State, ""},       {"screenshot", ScriptCommand::Kind::Screenshot, "file"},
    {"quit", ScriptCommand::Kind::Quit, ""},         {"live", ScriptCommand::Kind::Live, "S"},
};

std::string Expected(const Syntax& s) {
    std::string u = s.usage;
    std::string args = u == "S"       ? " SECONDS"
                       : u == "N"     ? " FRAMES"
                       : u == "xy"    ? " X Y"
                       : u == "xyxyS" ? " X1 Y1 X2 Y2 SECONDS"
                       : u == "key"   ? " NAME"
                       : u == "WH"    ? " WIDTH HEIGHT"
                       : u == "file"  ? " FILE.png"
                       : u == "onoff" ? " on|off"
                                      : "";
    return std::string("expected: ") + s.name + args;
}

}  // namespace

// Has three outcomes: a blank or comment line sets neither command nor error, a bad line sets only
// the error, and a good one only the command. Command names are matched case-sensitively, so "Tap"
// is unknown.
ScriptLine ParseScriptLine(std::string_view line) {
    ScriptLine result;
    std::vector<std::string_view> t = Tokens(line);
    if (t.empty())
        return result;
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax) {
        if (t[0] == s.name)
            syntax = &s;
    }
    if (!syntax) {
        result.error = "unknown command \"" + std::string(t[0]) + "\"";
        return result;
    }
    ScriptCommand cmd;
    cmd.kind = syntax->kind;
    const std::string_view usage = syntax->usage;
    const std::size_t argc = t.size() - 1;
    bool ok = true;
    if (usage.empty()) {
        ok = argc == 0;
    } else if (usage == "S") {
        ok = argc == 1 && ParseNumber(t[1], cmd.args[0]) && cmd.args[0] >= 0 &&
             cmd.args[0] <= kMaxScriptSeconds;
    } else if (usage == "N") {
        ok = argc == 1 && ParseWhole(t[1], cmd.args[0], 0, kMaxScriptFrames);
    } else if (usage == "xy" || usage == "xyxyS") {
        // The shape string has one letter per number, so its length is the argument count: 2 for
        // "xy", 5 for "xyxyS". The count is checked before the loop reads any word.
        ok = argc == usage.size();
        for (std::size_t i = 0; ok && i < argc; ++i)
            ok = ParseNumber(t[i + 1], cmd.args[i]);
        if (ok && usage == "xyxyS")
            ok = cmd.args[4] >= 0 && cmd.args[4] <= kMaxScriptSeconds;
    } else if (usage == "WH") {
        ok = argc == 2 && ParseWhole(t[1], cmd.args[0], 1, kMaxWindowSide) &&
             ParseWhole(t[2], cmd.args[1], 1, kMaxWindowSide);
    } else if (usage == "key") {
        ok = argc == 1 && KeyFromName(t[1]).has_value();
        // A single unknown name gets its own message; a wrong number of words falls through to the
        // general "expected" one.
        if (argc == 1 && !ok) {
            result.error = "unknown key \"" + std::string(t[1]) + "\"";
            return result;
        }
        cmd.text = argc == 1 ? std::string(t[1]) : std::string();
    } else if (usage == "file") {
        ok = argc == 1;
        if (ok)
            cmd.text = std::string(t[1]);
    } else if (usage == "onoff") {
        ok = argc == 1 && (t[1] == "on" || t[1] == "off");
        cmd.on = ok && t[1] == "on";
    }
    if (!ok) {
        result.error = Expected(*syntax);
        return result;
    }
    result.command = std::move(cmd);
    return result;
}

ScriptDriver::ScriptDriver(Runtime& runtime, const GameHooks& hooks, std::ostream& out)
    : _runtime(runtime), _hooks(hooks), _out(out) {}

// Commands before a bad line have already run by the time it is found, since nothing is parsed
// ahead. Blank and comment lines count too, so logged numbers match the script's own lines.
int ScriptDriver::Run(std::istream& in) {
    std::string line;
    int number = 0;
    while (!_runtime.quitRequested() && std::getline(in, line)) {
        ++number;
        // std::getline strips only the '\n', so a script with CRLF line ends would otherwise keep
        // a '\r' in the logged line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ScriptLine parsed = ParseScriptLine(line);
        if (!parsed.error.empty()) {
            Log::Error("script line " + std::to_string(number) + ": " + parsed.error + ": " + line);
            return 1;
        }
        if (!parsed.command)
            continue;
        Outcome outcome = Execute(*parsed.command, number);
        if (outcome == Outcome::Error)
            return 1;
        if (outcome == Outcome::Quit)
            break;
    }
    return 0;
}

void ScriptDriver::Frames(int count) {
    Gestures(_runtime).Frames(count);
}

ScriptDriver::Outcome ScriptDriver::Execute(const ScriptCommand& c, int lineNumber) {
    using K = ScriptCommand::Kind;
    const float* a = c.args;
    switch (c.kind) {
        // Rounds up: 0.02 s is 1.2 frames and runs 2, while 0 s runs none.
        case K::Wait:
            // Whole frames; a remainder of less than a thousandth of a frame is rounding noise.
            Frames(static_cast<int>(std::ceil(a[0] / Runtime::kFrameSeconds - 1e-3f)));
            break;
        case K::Frames:
            Frames(static_cast<int>(a[0]));
            break;
        case K::Live:
            _runtime.RunLive(a[0]);
            break;
        // A press stays down across lines until a release; the Gestures object is a throwaway that
        // keeps nothing between commands.
        case K::Press:
            Gestures(_runtime).Press({a[0], a[1]});
            break;
        case K::Move:
            Gestures(_runtime).Move({a[0], a[1]});
            break;
        case K::Release:
            Gestures(_runtime).Release({a[0], a[1]});
            break;
        case K::Tap:
            Gestures(_runtime).Tap({a[0], a[1]});
            break;
        case K::Drag:
            Gestures(_runtime).Drag({a[0], a[1]}, {a[2], a[3]}, a[4]);
            break;
        // The dereference is valid because ParseScriptLine accepts only names KeyFromName knows.
        // Down and up get a frame each, so the scene sees the key held for one frame.
        case K::Key: {
            const Key key = *KeyFromName(c.text);
            _runtime.KeyDown(key);
            Frames(1);
            _runtime.KeyUp(key);
            Frames(1);
            break;
        }
        // The frame lets the scene run once at the new size before the next command.
        case K::Resize:
            _runtime.RequestWindowSize(static_cast<int>(a[0]), static_cast<int>(a[1]));
            Frames(1);
            break;
        // Pause, resume and focus step no frame; they call the runtime directly, and simulated
        // time stays where it was.
        case K::Pause:
            _runtime.Pause(true);
            break;
        case K::Resume:
            _runtime.Pause(false);
            break;
        case K::Focus:
            _runtime.Focus(c.on);
            break;
        case K::State:
            // One line of JSON per command, flushed at once so that a program reading the output
            // through a pipe can react before the script goes on.
            _out << _runtime.State(_hooks).dump() << '\n';
            _out.flush();
            break;
        case K::Screenshot:
            if (!_runtime.SaveScreenshot(c.text)) {
                Log::Error("script line " + std::to_string(lineNumber) + ": could not write screenshot " +
                           c.text);
                return Outcome::Error;
            }
            break;
        case K::Quit:
            return Outcome::Quit;
    }
    // The frame hook may ask to quit while a command steps its frames, for instance when the
    // window closes; this ends the script without an error.
    return _runtime.quitRequested() ? Outcome::Quit : Outcome::Continue;
}

}  // namespace engine
