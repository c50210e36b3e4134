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

namespace {

// A child process with pipes on its standard input, output and error.
class Child {
  public:
    // env entries "NAME=value" are added; "NAME=" removes NAME.
    Child(std::vector<std::string> args, std::vector<std::string> env = {}) {
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
            std::abort();
        _pid = fork();
        if (_pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
                close(fd);
            for (const std::string& e : env) {
                const auto eq = e.find('=');
                if (eq + 1 == e.size())
                    unsetenv(e.substr(0, eq).c_str());
                else
                    setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
            }
            alarm(60);  // survives exec: a program that never ends is killed instead of hanging the test
            std::vector<char*> argv;
            args.insert(args.begin(), SOLITAIRE_BINARY);
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        close(err[1]);
        _in = in[1];
        _out = out[0];
        _err = err[0];
    }
    ~Child() {
        CloseInput();
        close(_out);
        close(_err);
        if (_pid > 0 && !_reaped) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }

    void Write(const std::string& text) {
        ASSERT_EQ(write(_in, text.data(), text.size()), (ssize_t)text.size());
    }
    void CloseInput() {
        if (_in >= 0)
            close(_in);
        _in = -1;
    }
    // One line of standard output, waiting at most timeoutMs; empty on timeout or end of output.
    std::string ReadLine(int timeoutMs = 20000) {
        while (true) {
            if (auto nl = _buffer.find('\n'); nl != std::string::npos) {
                std::string line = _buffer.substr(0, nl);
                _buffer.erase(0, nl + 1);
                return line;
            }
            pollfd p{_out, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0)
                return {};
            char chunk[4096];
            ssize_t n = read(_out, chunk, sizeof chunk);
            if (n <= 0)
                return {};
            _buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    std::string ReadAll(int fd) {
        std::string all;
        char chunk[4096];
        ssize_t n;
        while ((n = read(fd, chunk, sizeof chunk)) > 0)
            all.append(chunk, static_cast<std::size_t>(n));
        return all;
    }
    // Kills it at once (SIGKILL) and reaps it.
    void Kill() {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _reaped = true;
    }
    // Closes standard input, collects the rest of the output and the exit status.
    int Finish(std::string* out = nullptr, std::string* err = nullptr) {
        CloseInput();
        std::string rest = _buffer + ReadAll(_out);
        std::string errors = ReadAll(_err);
        int status = 0;
        waitpid(_pid, &status, 0);
        _reaped = true;
        if (out)
            *out = rest;
        if (err)
            *err = errors;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t _pid = -1;
    int _in = -1, _out = -1, _err = -1;
    std::string _buffer;
    bool _reaped = false;
};

std::string TempDir() {
    std::string dir = (std::filesystem::temp_directory_path() / "solitaire-bin-XXXXXX").string();
    if (!mkdtemp(dir.data()))
        std::abort();
    return dir;
}

TEST(Binary, ConversesOverStandardInputLineByLine) {
    const std::string data = TempDir();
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
    std::filesystem::remove_all(data);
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
    const std::string data = TempDir();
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
    std::filesystem::remove_all(data);
}

TEST(Binary, WithoutADisplayItSaysSoUnlessHeadless) {
    Child child({}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "XDG_RUNTIME_DIR="});
    std::string err;
    EXPECT_NE(child.Finish(nullptr, &err), 0);
    EXPECT_NE(err.find("no display available: use --headless"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line, no library noise: " << err;
}

// The window path (SDL window, its events, the SDL renderer) on SDL's offscreen video driver.
TEST(Binary, WindowShrunkToOnePixelAndBackKeepsRunning) {
    const std::string data = TempDir();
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
    std::filesystem::remove_all(data);
}

TEST(Binary, HeadlessScriptWritesAScreenshotWithoutADisplay) {
    const std::string data = TempDir();
    const std::string shot = data + "/shot.png";
    Child child({"--headless", "--data-dir", data, "--script", "-"}, {"DISPLAY=", "WAYLAND_DISPLAY="});
    child.Write("frames 3\nscreenshot " + shot + "\nquit\n");
    EXPECT_EQ(child.Finish(), 0);
    EXPECT_GT(std::filesystem::file_size(shot), 8u);
    std::filesystem::remove_all(data);
}

TEST(Binary, BadScriptLineEndsTheRunWithItsNumber) {
    const std::string data = TempDir();
    Child child({"--headless", "--data-dir", data, "--script", "-"});
    child.Write("frames 1\nstate\nfly away\nstate\n");
    std::string out, err;
    EXPECT_NE(child.Finish(&out, &err), 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(err.find("script line 3"), std::string::npos) << err;
    std::filesystem::remove_all(data);
}

// One data folder belongs to one running game. While one plays (and saves), a second start on the same
// folder says so in one line and exits with 1; the first is then killed at a random moment, and every
// time the folder holds a whole preference file, nothing kept aside as damaged, and the next start
// (the kernel dropped the killed one's lock) takes the folder and clears the killed writes' leftovers.
TEST(Binary, ASecondGameOnTheSameDataFolderIsRefusedAndAKillLosesNothing) {
    const std::string data = TempDir();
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
    std::filesystem::remove_all(data);
}

}  // namespace
