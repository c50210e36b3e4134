// Runs the real program as a subprocess, the way a person or another program would.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

// The program under test, with its standard streams on pipes.
class Child : public testsupport::ChildProcess {
  public:
    Child(std::vector<std::string> args, std::vector<std::string> env = {})
        : ChildProcess(SOLITAIRE_BINARY, std::move(args), std::move(env)) {}
};

TEST(Binary, ConversesOverStandardInputLineByLine) {
    const TempDir dir;
    const std::string data = dir.path().string();
    Child child({"--headless", "--seed", "5", "--data-dir", data, "--script", "-"});
    // Each answer must arrive while the input is still open: the driver reads lines as they come.
    child.Write("frames 2\nstate\n");
    nlohmann::json first = nlohmann::json::parse(child.ReadLine());
    EXPECT_EQ(first["frame"], 2);
    EXPECT_EQ(first["screen"]["orientation"], "portrait");
    child.Write("resize 800 600\nwait 1\nstate\n");
    nlohmann::json second = nlohmann::json::parse(child.ReadLine());
    EXPECT_EQ(second["frame"], 2 + 1 + 60);
    EXPECT_EQ(second["screen"]["orientation"], "landscape");
    child.Write("quit\n");
    std::string out;
    EXPECT_EQ(child.Finish(&out), 0);
    EXPECT_EQ(out, "") << "nothing but state lines goes to standard output";
}

TEST(Binary, CommandLineErrorsPrintUsageAndExitWithTwo) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"},
                                          {"--seed", "x"},
                                          {"--size", "10"},
                                          {"--script", "/no/such/file"},
                                          {"--script", "/tmp"},
                                          {"--lang", "../../etc/passwd"},
                                          {"--safe-area", "0,0,600,960"}}) {
        Child child(args);
        std::string out, err;
        EXPECT_EQ(child.Finish(&out, &err), 2) << args[0];
        EXPECT_FALSE(err.empty()) << args[0];
    }
    Child unknown({"--bogus"});
    std::string err;
    unknown.Finish(nullptr, &err);
    EXPECT_NE(err.find("usage:"), std::string::npos) << err;
    EXPECT_NE(err.find("--bogus"), std::string::npos) << err;
}

TEST(Binary, SceneOptionOpensAnExtraSceneOrRefusesAnUnknownName) {
    const TempDir dir;
    const std::string data = dir.path().string();
    Child demo({"--headless", "--data-dir", data, "--scene", "demo", "--script", "-"});
    demo.Write("frames 2\nstate\nquit\n");
    const nlohmann::json state = nlohmann::json::parse(demo.ReadLine());
    EXPECT_TRUE(state.contains("demo")) << state.dump();
    EXPECT_FALSE(state.contains("tableau")) << "the game's own scene is not built";
    EXPECT_EQ(demo.Finish(), 0);

    Child unknown({"--headless", "--data-dir", data, "--scene", "nowhere"});
    std::string err;
    EXPECT_EQ(unknown.Finish(nullptr, &err), 2);
    EXPECT_NE(err.find("no scene named nowhere"), std::string::npos) << err;
    EXPECT_NE(err.find("demo"), std::string::npos) << "the known scenes are listed: " << err;
}

TEST(Binary, WithoutADisplayItSaysSoUnlessHeadless) {
    // Its default data folder under a home of its own: another game on this machine may hold the real one.
    const TempDir home;
    Child child({}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "XDG_RUNTIME_DIR=",
                     "XDG_DATA_HOME=" + home.path().string(), "HOME=" + home.path().string()});
    std::string err;
    EXPECT_NE(child.Finish(nullptr, &err), 0);
    EXPECT_NE(err.find("no display available: use --headless"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line, no library noise: " << err;
}

// The window path (SDL window, its events, the SDL renderer) on SDL's offscreen video driver.
TEST(Binary, WindowShrunkToOnePixelAndBackKeepsRunning) {
    const TempDir dir;
    const std::string data = dir.path().string();
    const std::string shot = data + "/tiny.png";
    // The software renderer drawing straight into the window's pixels keeps the system GL driver out
    // of the run (it leaks, and a sanitizer build's leak checker would report it).
    Child child(
        {"--data-dir", data, "--script", "-"},
        {"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"});
    child.Write("frames 2\nresize 1 1\nframes 3\ntap 0 0\nstate\nscreenshot " + shot +
                "\nresize 700 500\nframes 3\nstate\nquit\n");
    std::string out, err;
    ASSERT_EQ(child.Finish(&out, &err), 0) << err;
    std::istringstream lines(out);
    std::string tiny, back;
    std::getline(lines, tiny);
    std::getline(lines, back);
    EXPECT_EQ(nlohmann::json::parse(tiny)["screen"]["width"], 1);
    EXPECT_EQ(nlohmann::json::parse(back)["screen"],
              (nlohmann::json{{"width", 700}, {"height", 500}, {"orientation", "landscape"}}));
    EXPECT_GT(std::filesystem::file_size(shot), 8u);
}

TEST(Binary, HeadlessScriptWritesAScreenshotWithoutADisplay) {
    const TempDir dir;
    const std::string data = dir.path().string();
    const std::string shot = data + "/shot.png";
    Child child({"--headless", "--data-dir", data, "--script", "-"}, {"DISPLAY=", "WAYLAND_DISPLAY="});
    child.Write("frames 3\nscreenshot " + shot + "\nquit\n");
    EXPECT_EQ(child.Finish(), 0);
    EXPECT_GT(std::filesystem::file_size(shot), 8u);
}

TEST(Binary, BadScriptLineEndsTheRunWithItsNumber) {
    const TempDir dir;
    const std::string data = dir.path().string();
    Child child({"--headless", "--data-dir", data, "--script", "-"});
    child.Write("frames 1\nstate\nfly away\nstate\n");
    std::string out, err;
    EXPECT_NE(child.Finish(&out, &err), 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(err.find("script line 3"), std::string::npos) << err;
}

// One data folder belongs to one running game. While one plays (and saves), a second start on the same
// folder says so in one line and exits with 1; the first is then killed at a random moment, and every
// time the folder holds a whole preference file, nothing kept aside as damaged, and the next start
// (the kernel dropped the killed one's lock) takes the folder and clears the killed writes' leftovers.
TEST(Binary, ASecondGameOnTheSameDataFolderIsRefusedAndAKillLosesNothing) {
    const TempDir dir;
    const std::string data = dir.path().string();
    const std::filesystem::path prefs = std::filesystem::path(data) / "prefs.json";
    unsigned seed = 77;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto before = std::filesystem::exists(prefs) ? std::filesystem::last_write_time(prefs)
                                                           : std::filesystem::file_time_type::min();
        Child first(
            {"--headless", "--seed", std::to_string(round), "--data-dir", data, "--autoplay", "1000"});
        // Once it has saved (so it holds the folder: a sanitizer build takes its time to get there), a
        // random while longer.
        for (int waited = 0; waited < 600 && !(std::filesystem::exists(prefs) &&
                                               std::filesystem::last_write_time(prefs) > before);
             ++waited)
            usleep(50000);
        usleep(rand_r(&seed) % 600000);
        Child second({"--headless", "--data-dir", data, "--script", "-"});
        second.Write("state\nquit\n");
        std::string out, err;
        EXPECT_EQ(second.Finish(&out, &err), 1);
        EXPECT_EQ(out, "");
        EXPECT_NE(err.find("is in use by another running game"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        first.Kill();

        std::ifstream in(prefs);
        ASSERT_TRUE(in);
        const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(stored.is_object());
        ASSERT_TRUE(stored.contains("pd"));
        const nlohmann::json record = nlohmann::json::parse(stored["pd"].get<std::string>(), nullptr, false);
        EXPECT_TRUE(record.is_object() && record["coins"].is_number_integer()) << stored["pd"];
        EXPECT_FALSE(stored.contains("pd.unreadable"));
        for (const auto& entry : std::filesystem::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos) << entry.path();
    }
    Child next({"--headless", "--data-dir", data, "--script", "-"});
    next.Write("state\nquit\n");
    std::string err;
    EXPECT_EQ(next.Finish(nullptr, &err), 0) << err;
    for (const auto& entry : std::filesystem::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

}  // namespace
