/*
 * Checks when Log lets go of the lines it holds while buffering is on: at a warning, at a frame
 * end after the holding time, when a batch is full, when buffering is turned off, and when the
 * process aborts or exits. The in-process tests point the standard error descriptor at a temporary
 * file and read it back; the last two run in a child process that has to die. Buffering outlives a
 * single test, so a guard resets it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Log.h"

using namespace engine;

namespace {

// Standard error goes to a temporary file while it lives, so a test reads exactly what was written to
// the descriptor (not what a capture sink saw).
class StderrToFile {
  public:
    StderrToFile() : _file(std::tmpfile()), _saved(dup(STDERR_FILENO)) {
        // Flushed before the switch, so that output pending from earlier still goes to the old
        // target.
        std::fflush(stderr);
        dup2(fileno(_file), STDERR_FILENO);
    }
    ~StderrToFile() {
        std::fflush(stderr);
        dup2(_saved, STDERR_FILENO);
        // The descriptor is restored by now; without closing the spare copy each use would leak
        // one.
        close(_saved);
        std::fclose(_file);
    }
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;

    std::string Written() const {
        std::fflush(stderr);
        std::string text;
        // The file and the descriptor share one offset. Reading from the start to the end leaves
        // it at the end again, so later lines are appended, and each call returns everything
        // written so far.
        std::rewind(_file);
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, _file)) > 0)
            text.append(buffer, n);
        return text;
    }

  private:
    std::FILE* _file;
    int _saved;
};

// Turns batching off however the test ends.
struct Batched {
    Batched() { Log::SetBuffered(true); }
    ~Batched() { Log::SetBuffered(false); }
};

TEST(LogBatch, LinesWaitForTheirTurnAndComeOutInOrder) {
    // Must outlive the batching guard, whose destructor still writes held lines.
    StderrToFile err;
    {
        Batched batched;
        Log::Info("first");
        Log::Info("second");
        EXPECT_EQ(err.Written(), "") << "information lines are held";
        Log::FrameEnded();
        EXPECT_EQ(err.Written(), "") << "a frame end writes only lines that have waited long enough";

        Log::Warning("careful");
        EXPECT_EQ(err.Written(), "[info] first\n[info] second\n[warning] careful\n")
            << "a warning goes out at once, after the lines held before it";

        Log::Info("third");
        // The passing of time alone writes nothing; it takes the FrameEnded call below.
        std::this_thread::sleep_for(std::chrono::milliseconds(Log::kHeldForMs + 20));
        EXPECT_EQ(err.Written(), "[info] first\n[info] second\n[warning] careful\n");
        Log::FrameEnded();
        EXPECT_EQ(err.Written(), "[info] first\n[info] second\n[warning] careful\n[info] third\n")
            << "the first frame end after the wait writes it";

        Log::Info("fourth");
        Log::Error("broken");
        Log::Info("last");
    }
    EXPECT_EQ(err.Written(),
              "[info] first\n[info] second\n[warning] careful\n[info] third\n"
              "[info] fourth\n[error] broken\n[info] last\n")
        << "turning batching off writes what is left";
    Log::Info("plain");
    // "[info] plain" and its newline are 13 characters.
    EXPECT_EQ(err.Written().substr(err.Written().size() - 13), "[info] plain\n")
        << "then lines go out at once";
}

TEST(LogBatch, ManyLinesGoOutBeforeTheirTime) {
    StderrToFile err;
    Batched batched;
    const std::string line(1000, 'x');
    std::size_t lines = 0;
    // The bound ends the loop if nothing is ever written.
    while (err.Written().empty() && lines < 1000) {
        Log::Info(line);
        ++lines;
    }
    EXPECT_GT(lines, 10u) << "some lines are held";
    EXPECT_LT(lines, 1000u) << "a full batch is written without waiting for a frame";
    // The prefix "[info] " and the newline add 8, so a line takes 1008 bytes; the line that filled
    // the batch is written with it.
    EXPECT_EQ(err.Written().size(), lines * (line.size() + 8)) << "whole lines only";
}

TEST(LogBatchDeathTest, HeldLinesComeOutAtAnAbort) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs only in the child, so the buffering it turns on does not reach later
    // tests.
    EXPECT_DEATH(
        {
            Log::SetBuffered(true);
            Log::Info("held before the abort");
            std::abort();
        },
        "held before the abort");
}

TEST(LogBatchDeathTest, HeldLinesComeOutAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Tested apart from the abort, because exit runs exit handlers and static destructors and
    // abort does not.
    EXPECT_EXIT(
        {
            Log::SetBuffered(true);
            Log::Info("held before the exit");
            std::exit(3);
        },
        testing::ExitedWithCode(3), "held before the exit");
}

}  // namespace
