/*
 * Pins down which script lines ParseScriptLine accepts and what it makes of them. The result has
 * two parts, a command and an error text, and the tests separate three outcomes. A readable line
 * gives a command, a blank or comment line gives neither, and a malformed line gives no command
 * but an error.
 */
#include <gtest/gtest.h>

#include "engine/app/ScriptDriver.h"

namespace engine {
namespace {

using K = ScriptCommand::Kind;

TEST(ScriptParse, ReadsEveryCommand) {
    struct Case {
        const char* line;
        K kind;
        std::vector<float> args;
        std::string text;
    };
    // Some rows also cover what surrounds a command: padding on both sides, a trailing # comment,
    // and the carriage return that a file with Windows line endings leaves, so "quit\r" still
    // reads as quit.
    const Case cases[] = {
        {"wait 0.5", K::Wait, {0.5f}, ""},
        {"frames 12", K::Frames, {12}, ""},
        {"press 10 20.5", K::Press, {10, 20.5f}, ""},
        {"  move -4 7  ", K::Move, {-4, 7}, ""},
        {"release 1 2 # let go", K::Release, {1, 2}, ""},
        {"tap 270 480", K::Tap, {270, 480}, ""},
        {"drag 1 2 3 4 0.25", K::Drag, {1, 2, 3, 4, 0.25f}, ""},
        {"key back", K::Key, {}, "back"},
        {"key Z", K::Key, {}, "Z"},
        {"resize 1 1", K::Resize, {1, 1}, ""},
        {"pause", K::Pause, {}, ""},
        {"resume", K::Resume, {}, ""},
        {"state", K::State, {}, ""},
        {"screenshot /tmp/a.png", K::Screenshot, {}, "/tmp/a.png"},
        {"quit\r", K::Quit, {}, ""},
    };
    for (const Case& c : cases) {
        ScriptLine parsed = ParseScriptLine(c.line);
        // An assertion rather than an expectation, because the lines below dereference the
        // command.
        ASSERT_TRUE(parsed.command) << c.line << ": " << parsed.error;
        EXPECT_EQ(parsed.command->kind, c.kind) << c.line;
        // Compares just the values a row lists; a row with an empty list checks no arguments.
        for (std::size_t i = 0; i < c.args.size(); ++i)
            EXPECT_FLOAT_EQ(parsed.command->args[i], c.args[i]) << c.line;
        EXPECT_EQ(parsed.command->text, c.text) << c.line;
    }
    // The word after focus ends up in the flag `on`, not in args or text, so these two lines stand
    // outside the table.
    EXPECT_TRUE(ParseScriptLine("focus on").command->on);
    EXPECT_FALSE(ParseScriptLine("focus off").command->on);
}

TEST(ScriptParse, BlankLinesAndCommentsAreNoCommands) {
    for (const char* line : {"", "   ", "# a comment", "   # indented comment"}) {
        ScriptLine parsed = ParseScriptLine(line);
        EXPECT_FALSE(parsed.command) << line;
        // The empty error is what tells a line to skip from a line that could not be read.
        EXPECT_TRUE(parsed.error.empty()) << line;
    }
}

TEST(ScriptParse, NumbersAreDecimalWithAnOptionalSignFractionOrExponent) {
    // A leading zero does not mean octal, so 010 is ten, not eight. The point may lack digits on
    // either side (.5 and 7.), and 2E-1 is 0.2.
    const struct {
        const char* line;
        float x, y;
    } cases[] = {{"press 12 -3", 12, -3},
                 {"press +4 0.25", 4, 0.25f},
                 {"press .5 -.5", 0.5f, -0.5f},
                 {"press 1e2 2E-1", 100, 0.2f},
                 {"press 010 7.", 10, 7}};
    for (const auto& k : cases) {
        const ScriptLine parsed = ParseScriptLine(k.line);
        ASSERT_TRUE(parsed.command) << k.line << ": " << parsed.error;
        EXPECT_FLOAT_EQ(parsed.command->args[0], k.x) << k.line;
        EXPECT_FLOAT_EQ(parsed.command->args[1], k.y) << k.line;
    }
}

TEST(ScriptParse, RejectsMalformedLines) {
    // Limits differ by command: move takes -4 in the table above, while wait and frames refuse
    // negative values. Frames and resize want whole numbers, and a resize side of 0 is refused
    // although 1 is allowed. Surplus words fail just as missing ones do, as in "state now".
    for (const char* line : {"jump", "wait", "wait -1", "wait abc", "wait 1 2", "frames 1.5", "frames -2",
                             "press 1", "press 1 2 3", "press x 2", "tap nan 2", "drag 1 2 3 4",
                             "drag 1 2 3 4 -1", "key", "key nosuchkey", "resize 0 10", "resize 10",
                             "resize 10.5 10", "focus maybe", "focus", "state now", "screenshot", "quit now",
                             // Numbers are decimal: no hexadecimal, no infinity, no doubled signs.
                             "wait 0x10", "frames 0x10", "press 0x10 2", "resize 0x100 10", "tap inf 2",
                             "tap 1 +-2", "tap 1 --2", "wait 1e"}) {
        ScriptLine parsed = ParseScriptLine(line);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_FALSE(parsed.error.empty()) << line;
    }
}

}  // namespace
}  // namespace engine
