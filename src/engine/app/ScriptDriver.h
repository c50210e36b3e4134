#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/GameHooks.h"

// Drives a Runtime from text commands, one per line (`#` starts a comment); coordinates are window
// pixels, origin top left. `state` answers one line of JSON on the output stream, flushed at once, so a
// program can converse with the game through a pipe. Log lines go to stderr, never to the output.
namespace engine {

class Runtime;

struct ScriptCommand {
    enum class Kind {
        Wait,        // wait SECONDS
        Frames,      // frames N
        Press,       // press X Y
        Move,        // move X Y
        Release,     // release X Y
        Tap,         // tap X Y
        Drag,        // drag X1 Y1 X2 Y2 SECONDS
        Key,         // key NAME
        Resize,      // resize W H
        Pause,       // pause
        Resume,      // resume
        Focus,       // focus on|off
        State,       // state
        Screenshot,  // screenshot FILE.png
        Quit,        // quit
        Live,        // live SECONDS
    };
    Kind kind = Kind::Quit;
    float args[5] = {0, 0, 0, 0, 0};
    std::string text;  // key name or screenshot path
    bool on = false;   // focus on|off
};

struct ScriptLine {
    std::optional<ScriptCommand> command;  // empty for blank lines and comments
    std::string error;                     // non-empty when the line cannot be read
};

ScriptLine ParseScriptLine(std::string_view line);

class ScriptDriver {
  public:
    ScriptDriver(Runtime& runtime, const GameHooks& hooks, std::ostream& out);

    // Reads and runs lines until `quit`, the end of input or the window closing. Returns 0, or 1 after
    // the first line it cannot read or run (the error names the line number).
    int Run(std::istream& in);

    enum class Outcome { Continue, Quit, Error };
    Outcome Execute(const ScriptCommand& command, int lineNumber);

  private:
    void Frames(int count);

    Runtime& _runtime;
    const GameHooks& _hooks;
    std::ostream& _out;
};

}  // namespace engine
