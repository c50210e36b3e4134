// Golden runs: the real program run headless with a fixed seed, and what it prints compared with files
// committed under tests/golden/. Only a documented subset of what it prints is compared, so a change
// that adds fields to the state line or time to a deal (an interstitial before it) keeps them valid:
// - autoplay.golden: the summary of `--autoplay 20 --seed 7` with games, won, moves and
//   invariant_violations (frames, sim_seconds and wall_ms follow timing, not play);
// - session.golden: one line per `state` of session.script with the game state, coins, score, moves,
//   undo count, finish offer, running game, orientation, win, hint target, the cards of every pile
//   (open "+" or face down "-"), the screens' flags and whether each main button is visible and
//   interactable (no pixel positions: the layout tests hold those).
// When a change is meant, rewrite the files with
//   SOLITAIRE_UPDATE_GOLDEN=1 ctest --test-dir build-test -R Golden
// and commit them with the change.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

const std::string kGoldenDir = SOLITAIRE_GOLDEN_DIR;

bool Updating() {
    const char* v = std::getenv("SOLITAIRE_UPDATE_GOLDEN");
    return v && *v && std::string(v) != "0";
}

// Runs the program headless on seed 7 with the extra arguments; its standard output.
std::string RunProgram(std::vector<std::string> extra) {
    const TempDir data;
    std::vector<std::string> args{"--headless", "--seed", "7", "--data-dir", data.path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    testsupport::ChildProcess child(SOLITAIRE_BINARY, args,
                                    {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    std::string out, err;
    const int status = child.Finish(&out, &err);
    EXPECT_EQ(status, 0) << err;
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares the text with the golden file, or writes it there when updating.
void CompareWithGolden(const std::string& name, const std::string& text) {
    const std::string path = kGoldenDir + "/" + name;
    if (Updating()) {
        std::ofstream(path) << text;
        return;
    }
    const std::vector<std::string> want = Lines(ReadFile(path)), got = Lines(text);
    ASSERT_FALSE(want.empty()) << path << " is missing or empty";
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string w = i < want.size() ? want[i] : "(no line)";
        const std::string g = i < got.size() ? got[i] : "(no line)";
        ASSERT_EQ(g, w) << name << " line " << i + 1 << " differs (rewrite with SOLITAIRE_UPDATE_GOLDEN=1 "
                        << "when the change is meant)";
    }
}

std::string Cards(const nlohmann::json& cards) {
    std::string s;
    for (const nlohmann::json& c : cards) {
        if (!s.empty())
            s += ' ';
        s += c["card"].get<std::string>() + (c["open"].get<bool>() ? "+" : "-");
    }
    return s;
}

nlohmann::ordered_json Subset(const nlohmann::json& state) {
    nlohmann::ordered_json out;
    for (const char* key : {"gameState", "coins", "score", "moves", "undoCount", "canAutoComplete",
                            "isGameRunning", "orientation", "won", "hintTarget"})
        out[key] = state.value(key, nlohmann::json());
    nlohmann::ordered_json tableau = nlohmann::ordered_json::array();
    for (const nlohmann::json& column : state["tableau"])
        tableau.push_back(Cards(column));
    out["tableau"] = tableau;
    nlohmann::ordered_json foundations = nlohmann::ordered_json::object();
    for (const nlohmann::json& f : state["foundations"])
        foundations[f["suit"].get<std::string>()] = f["cards"];
    out["foundations"] = foundations;
    const nlohmann::json& stock = state["stock"];
    out["stock"] = {{"deckIndex", stock["deckIndex"]},
                    {"gameCards", stock["gameCards"]},
                    {"waste", Cards(stock["waste"])}};
    const nlohmann::json& screens = state["screens"];
    nlohmann::ordered_json flags;
    for (const char* key :
         {"startScreen", "playVisible", "continueVisible", "loginVisible", "menuOpen", "menuType"})
        flags[key] = screens.value(key, nlohmann::json());
    out["screens"] = flags;
    nlohmann::ordered_json buttons;
    for (const char* name :
         {"guest", "play", "continue", "menu", "undo", "hint", "autoComplete", "menuHome"}) {
        const nlohmann::json& b = state["buttons"].value(name, nlohmann::json::object());
        buttons[name] = std::string(b.value("visible", false) ? "visible" : "hidden") +
                        (b.value("interactable", false) ? "+interactable" : "");
    }
    out["buttons"] = buttons;
    return out;
}

TEST(Golden, AutoplaySummary) {
    std::string summary;
    for (const std::string& line : Lines(RunProgram({"--autoplay", "20"}))) {
        if (line.rfind("autoplay:", 0) == 0)
            summary = line;
    }
    ASSERT_FALSE(summary.empty()) << "no autoplay summary";
    std::string kept = "autoplay:";
    std::istringstream words(summary.substr(9));
    for (std::string word; words >> word;) {
        const std::string key = word.substr(0, word.find('='));
        if (key == "games" || key == "won" || key == "moves" || key == "invariant_violations")
            kept += " " + word;
    }
    CompareWithGolden("autoplay.golden", kept + "\n");
}

TEST(Golden, ScriptedSessionStates) {
    std::string text;
    for (const std::string& line : Lines(RunProgram({"--script", kGoldenDir + "/session.script"}))) {
        if (line.empty() || line[0] != '{')
            continue;
        text += Subset(nlohmann::json::parse(line)).dump() + "\n";
    }
    ASSERT_FALSE(text.empty()) << "the session printed no state";
    CompareWithGolden("session.golden", text);
}

}  // namespace
