/*
 * Plays whole scripts against a headless app and checks the returned status, the JSON printed for
 * state requests and the logged errors. RunScript feeds the text through a ScriptDriver and
 * gathers status and output, which JsonLines turns into objects. The later tests skip the script
 * and drive the app directly with steps, taps and drags. Headless frames last a fixed sixtieth of
 * a second, so expected frame counts and times follow from the input alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/ScriptDriver.h"
#include "engine/core/Log.h"
#include "scene/demo/DemoScene.h"
#include "support/HeadlessApp.h"

namespace engine {
namespace {

using testsupport::HeadlessApp;

// The parser throws on a line that is not valid JSON, an empty one included, so stray output among
// the answers fails the calling test.
std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// A missing file or one shorter than eight bytes puts the stream in a failed state, which gives
// false whatever the buffer holds.
bool IsPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // The buffer has no terminating zero, so its length is passed explicitly.
    return in && std::string(sig, 8) == std::string("\x89PNG\r\n\x1a\n", 8);
}

struct ScriptRun {
    int status;
    std::string out;
};

// Each call makes a new driver, so script line numbers start at 1 again, while the app keeps its
// state from one call to the next.
ScriptRun RunScript(HeadlessApp& app, const std::string& script) {
    std::ostringstream out;
    std::istringstream in(script);
    ScriptDriver driver(app.runtime(), app.hooks(), out);
    const int status = driver.Run(in);
    return {status, out.str()};
}

TEST(ScriptRun, StateAnswersOneJsonLinePerRequestAndQuitStops) {
    HeadlessApp app(demo::DemoHooks());
    // Headless, `live` runs fixed frames as `wait` does.
    ScriptRun run =
        RunScript(app, "# warm up\nframes 3\nstate\nwait 1\nstate\nlive 0.5\nstate\nquit\nstate\n");
    EXPECT_EQ(run.status, 0);
    std::vector<nlohmann::json> lines = JsonLines(run.out);
    // The script asks for state four times, but the last request follows quit and must not be
    // answered.
    ASSERT_EQ(lines.size(), 3u) << run.out;
    // At 60 frames a second the counts add up: 3 frames, then 60 more for wait 1 make 63, then 30
    // for live 0.5 make 93.
    EXPECT_EQ(lines[0]["frame"], 3);
    EXPECT_EQ(lines[1]["frame"], 63);
    EXPECT_EQ(lines[2]["frame"], 93);
    EXPECT_NEAR(lines[1]["time"].get<double>(), 63.0 / 60.0, 1e-4);
    EXPECT_EQ(lines[0]["screen"],
              (nlohmann::json{{"width", 540}, {"height", 960}, {"orientation", "portrait"}}));
    // The game's fields are merged in.
    EXPECT_EQ(lines[0]["demo"]["sprites"].size(), 3u);
}

TEST(ScriptRun, UnreadableLineStopsTheRunAndNamesItsNumber) {
    HeadlessApp app(demo::DemoHooks());
    // Created after the app, so messages from building it cannot enter the count of one checked
    // below.
    LogCapture log;
    ScriptRun run = RunScript(app, "frames 1\n\n# fine so far\npress 10\nstate\n");
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.out.empty()) << "nothing after the bad line runs";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("script line 4"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("press 10"), std::string::npos) << log.lines()[0].text;
}

TEST(ScriptRun, HeadlessScreenshotWritesAPngOfTheWindowSize) {
    HeadlessApp app(demo::DemoHooks());
    const auto file = app.dataDir() / "shot.png";
    ScriptRun run = RunScript(app, "frames 2\nscreenshot " + file.string() + "\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(IsPng(file));
    // A screenshot that cannot be written fails the run.
    LogCapture log;
    EXPECT_NE(RunScript(app, "screenshot /nonexistent-folder/x.png\n").status, 0);
    EXPECT_TRUE(log.Contains("script line 1: could not write screenshot /nonexistent-folder/x.png"));
    // Nor can one onto a device that is always full: the write fails, so the run fails with it.
    EXPECT_EQ(RunScript(app, "frames 1\nscreenshot /dev/full\nstate\n").status, 1);
    // Unlike the missing folder above, this device can be opened and refuses only the data, so the
    // case covers an error that appears after a successful open.
    EXPECT_TRUE(log.Contains("script line 2: could not write screenshot /dev/full"));
}

TEST(ScriptRun, ResizeToOnePixelAndBackKeepsRunning) {
    HeadlessApp app(demo::DemoHooks());
    const auto file = app.dataDir() / "tiny.png";
    // The tap, the drag and the screenshot all run while the screen is a single pixel. The first
    // state confirms that size, and the second shows the later resize took effect.
    ScriptRun run = RunScript(app, "resize 1 1\nframes 2\ntap 0 0\ndrag 0 0 1 1 0.1\nscreenshot " +
                                       file.string() + "\nstate\nresize 960 540\nframes 2\nstate\n");
    ASSERT_EQ(run.status, 0);
    std::vector<nlohmann::json> lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["screen"]["width"], 1);
    EXPECT_EQ(lines[1]["screen"],
              (nlohmann::json{{"width", 960}, {"height", 540}, {"orientation", "landscape"}}));
    EXPECT_TRUE(IsPng(file));
}

TEST(HeadlessRun, RealClockIsTheSimulatedClock) {
    HeadlessApp app;
    app.Step(90);
    // Real seconds advance with the fixed frames, exactly as game time does (time scale 1).
    EXPECT_EQ(app.scene().time().realtimeSinceStartup(), app.scene().time().time());
    // 90 frames of a sixtieth of a second make 1.5 seconds.
    EXPECT_NEAR(app.scene().time().realtimeSinceStartup(), 90.0 / 60.0, 1e-6);
    EXPECT_EQ(app.scene().time().frameCount(), 90);
}

TEST(DemoScene, DraggingASquareMovesItWithThePointer) {
    HeadlessApp app(demo::DemoHooks());
    app.Step(2);
    const nlohmann::json before = app.State()["demo"]["sprites"];
    const float x = before[0]["x"], y = before[0]["y"];
    // The state reports sprite positions in the same coordinates the pointer uses, so the square's
    // own x and y serve as the point to grab.
    app.Drag(x, y, x + 100, y + 50, 0.3f);
    nlohmann::json after = app.State()["demo"]["sprites"];
    EXPECT_NEAR(after[0]["x"].get<float>(), x + 100, 1.0f);
    EXPECT_NEAR(after[0]["y"].get<float>(), y + 50, 1.0f);
    // The others stayed where they were.
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);
    app.Drag(50, 900, 100, 850, 0.1f);  // empty table: nothing moves
    // Compared with the state after the first drag, since the first square has already moved by
    // then.
    EXPECT_EQ(app.State()["demo"]["sprites"], after);
}

TEST(DemoScene, TappingTheButtonChangesTheText) {
    HeadlessApp app(demo::DemoHooks());
    app.Step();
    nlohmann::json button = app.State()["demo"]["button"];
    EXPECT_EQ(button["label"], "Tap me");
    // The position comes from the state, so the test does not depend on where the layout puts the
    // button.
    app.Tap(button["x"], button["y"]);
    app.Tap(button["x"], button["y"]);
    // The earlier value is a copy taken before the taps, so it has to be fetched again to see the
    // new count and label.
    button = app.State()["demo"]["button"];
    EXPECT_EQ(button["clicks"], 2);
    EXPECT_EQ(button["label"], "Tapped 2 times");
    // Pressing on the button and releasing elsewhere is no click.
    app.Press(button["x"], button["y"]);
    app.Release(5, 5);
    EXPECT_EQ(app.State()["demo"]["button"]["clicks"], 2);
}

}  // namespace
}  // namespace engine
