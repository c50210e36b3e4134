#include "engine/system/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace engine {
namespace {

// The body writer w puts in its n-th file: long enough that a cut or mixed file cannot pass for one.
std::string Body(int w, int n) {
    return std::to_string(w) + ":" + std::to_string(n) + ":" + std::string(30000 + n % 11, 'a' + w);
}

bool IsWholeBody(const std::string& text) {
    const auto a = text.find(':'), b = text.find(':', a + 1);
    if (a == std::string::npos || b == std::string::npos)
        return false;
    return text == Body(std::stoi(text.substr(0, a)), std::stoi(text.substr(a + 1, b - a - 1)));
}

// Two writers of one file, here two processes (two games on one folder), never share a temporary
// file: each write succeeds, and a reader only ever finds one whole body.
TEST(AtomicFileTest, WritersInTwoProcessesNeverSpoilEachOthersWrites) {
    TempDir dir;
    const auto file = dir / "prefs.json";
    ASSERT_EQ(WriteFileAtomically(file, Body(0, 0)), "");
    constexpr int kWrites = 150;
    std::vector<pid_t> children;
    for (int w = 1; w <= 2; ++w) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failures = 0;
            for (int n = 1; n <= kWrites; ++n)
                failures += WriteFileAtomically(file, Body(w, n)).empty() ? 0 : 1;
            _exit(failures == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    // Read while they write, until both have ended.
    int reads = 0, spoiled = 0, failedWriters = 0;
    while (!children.empty()) {
        std::string text;
        if (ReadWholeFile(file, text)) {
            ++reads;
            spoiled += IsWholeBody(text) ? 0 : 1;
        }
        for (auto it = children.begin(); it != children.end();) {
            int status = 0;
            if (waitpid(*it, &status, WNOHANG) == *it) {
                failedWriters += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
                it = children.erase(it);
            } else {
                ++it;
            }
        }
    }
    EXPECT_EQ(failedWriters, 0) << "every write of both writers succeeds";
    EXPECT_EQ(spoiled, 0) << "of " << reads << " reads";
    RemoveLeftoverTempFiles(dir.path());
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.path() == file ? 0 : 1;
    EXPECT_EQ(files, 0) << "no temporary file stays behind";
}

// A write that does not fit (a full disk, here a file size limit; a device that is always full) is
// reported, and leaves the old file as it was or, for a new one, no file at all.
TEST(AtomicFileTest, AWriteThatDoesNotFitFailsAndLeavesNoCutFile) {
    TempDir dir;
    EXPECT_NE(WriteWholeFile("/dev/full", "data"), "");

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);  // an oversized write then fails with EFBIG instead of killing
        const bool wroteOld = WriteWholeFile(dir / "old.png", "old").empty();
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(5000, 'x');
        std::string text;
        const bool ok = wroteOld && WriteWholeFile(dir / "new.png", big) != "" &&
                        !std::filesystem::exists(dir / "new.png") &&
                        WriteWholeFile(dir / "old.png", big) != "" && ReadWholeFile(dir / "old.png", text) &&
                        text == "old" &&
                        std::distance(std::filesystem::directory_iterator(dir.path()),
                                      std::filesystem::directory_iterator()) == 1;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace engine
