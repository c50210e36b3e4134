#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/system/Preferences.h"
#include "player/SaveController.h"
#include "player/TimeHelper.h"
#include "support/TempDir.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Records what the save controller asks of the cloud.
struct CloudRecorder : ICloudSave {
    std::vector<std::string> fetches;
    std::vector<std::pair<std::string, std::string>> uploads;
    void GetFirebaseData(const std::string& userID) override { fetches.push_back(userID); }
    void SaveToFirebase(const std::string& userID, const std::string& json) override {
        uploads.emplace_back(userID, json);
    }
};

PlayerData StartingRecord() {
    PlayerData d;
    d.coins = 10;
    d.wallSkinGuid = SerializableGuid("");
    d.deckSkinGuid = SerializableGuid("");
    d.unlockedSkins.emplace();
    d.userID = "";
    d.username = "";
    return d;
}

PlayerData SignedIn(std::string userID) {
    PlayerData d = StartingRecord();
    d.coins = 77;
    d.usingFirebase = true;
    d.userID = std::move(userID);
    d.playerSaveType = PlayerSaveType::Facebook;
    d.username = "Ann";
    d.timestamp = 1600000000;
    return d;
}

// A scene with a preference store in a fresh folder and a save controller made from a starting record;
// the clock is fixed and moved by hand. Restart() ends the scene (the store finishes its writes) and
// builds it again on the same folder, as a new run of the game.
class SaveControllerTest : public ::testing::Test {
  protected:
    std::int64_t now = 1700000000;
    ScopedTimeHelperClock clock{
        [this] { return std::chrono::system_clock::time_point(std::chrono::seconds(now)); }};
    TempDir dir;
    CloudRecorder cloud;
    std::unique_ptr<engine::Scene> scene;
    engine::Preferences* prefs = nullptr;

    void TearDown() override { scene.reset(); }

    void OpenStore() {
        scene.reset();  // the previous run's store finishes its writes before the next one reads
        scene = std::make_unique<engine::Scene>();
        prefs = &scene->AddService<engine::Preferences>(dir / engine::Preferences::kFileName);
    }
    SaveController& AddController(const PlayerData& start, const std::string& name = "SaveController") {
        auto& controller = scene->CreateObject(name).AddComponent<SaveController>();
        controller.playerData = start;
        controller.cloudSave = &cloud;
        return controller;
    }
    SaveController& Run(const PlayerData& start = StartingRecord()) {
        if (!scene)
            OpenStore();
        SaveController& controller = AddController(start);
        scene->Start();
        return controller;
    }
    SaveController& Restart(const PlayerData& start = StartingRecord()) {
        scene.reset();
        return Run(start);
    }
    // Writes "pd" as a previous run would have left it.
    void Store(const std::string& text) {
        OpenStore();
        prefs->SetString(SaveController::PlayerDataKey, text);
    }
    std::string Stored() const { return prefs->GetString(SaveController::PlayerDataKey, "(absent)"); }
};

TEST_F(SaveControllerTest, FirstRunKeepsTheSceneRecordAndStoresNothingUntilAChange) {
    LogCapture log;
    SaveController& c = Run();
    EXPECT_EQ(SaveController::Instance(), &c);
    EXPECT_EQ(c.playerData, StartingRecord());
    EXPECT_FALSE(prefs->HasKey(SaveController::PlayerDataKey));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"not using firebase"});
    EXPECT_TRUE(cloud.fetches.empty());

    EXPECT_EQ(c.AddCoins(1), 11);
    PlayerData expected = StartingRecord();
    expected.coins = 11;
    expected.timestamp = now;
    EXPECT_EQ(Stored(), expected.ToJson());
}

TEST_F(SaveControllerTest, AddCoinsIsUnboundedButNeverWrapsAndStoresTheBalance) {
    struct Case {
        int start, amount, balance;
    };
    const Case cases[] = {
        {0, -1, -1}, {5, 3, 8}, {-4, -6, -10}, {INT_MAX, 1, INT_MAX}, {INT_MIN, -1, INT_MIN}};
    SaveController& c = Run();
    for (const Case& k : cases) {
        c.playerData.coins = k.start;
        EXPECT_EQ(c.AddCoins(k.amount), k.balance) << k.start << " + " << k.amount;
        EXPECT_EQ(c.playerData.coins, k.balance);
        EXPECT_EQ(PlayerData::FromJson(Stored())->coins, k.balance);
    }
    c.playerData.coins = 0;
    c.AddCoins(-1);
    EXPECT_EQ(Restart().playerData.coins, -1);
}

TEST_F(SaveControllerTest, TheStoredRecordReplacesTheWholeSceneRecord) {
    PlayerData saved = StartingRecord();
    saved.coins = 3;
    saved.deckSkinGuid = SerializableGuid("7c9e6679-7425-40de-944b-e07fc1f90ae7");
    saved.unlockedSkins->push_back(*saved.deckSkinGuid);
    saved.username = "Bo";
    Run().playerData = saved;
    SaveController::Instance()->SaveData(false);
    saved.timestamp = now;

    PlayerData otherStart = SignedIn("someone");  // nothing of it may survive the load
    EXPECT_EQ(Restart(otherStart).playerData, saved);

    // A stored record missing keys leaves those fields at zero, not at the scene's values.
    Store(R"({"coins":4})");
    PlayerData partial;
    partial.coins = 4;
    EXPECT_EQ(Run(otherStart).playerData, partial);
}

TEST_F(SaveControllerTest, EverySaveStampsTheClockSecond) {
    SaveController& c = Run();
    c.playerData.deckSkinGuid = SerializableGuid("a");  // a skin choice alone still restamps
    c.SaveData(false);
    EXPECT_EQ(c.playerData.timestamp, now);
    EXPECT_EQ(PlayerData::FromJson(Stored())->timestamp, now);

    const std::string first = Stored();
    c.SaveData(false);  // same second: same text
    EXPECT_EQ(Stored(), first);

    now += 61;
    c.SaveData(false);
    EXPECT_EQ(PlayerData::FromJson(Stored())->timestamp, 1700000061);
}

TEST_F(SaveControllerTest, OnlyASignedInSaveAskedForTheCloudIsMirrored) {
    struct Case {
        bool usingFirebase, saveToFirebase, mirrored;
    };
    const Case cases[] = {
        {false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
    SaveController& c = Run();
    for (const Case& k : cases) {
        cloud.uploads.clear();
        c.playerData.usingFirebase = k.usingFirebase;
        c.playerData.userID = "u-7";
        c.playerData.coins += 1;
        c.SaveData(k.saveToFirebase);
        EXPECT_EQ(PlayerData::FromJson(Stored())->coins, c.playerData.coins);
        if (k.mirrored) {
            ASSERT_EQ(cloud.uploads.size(), 1u);
            EXPECT_EQ(cloud.uploads[0].first, "u-7");
            EXPECT_EQ(cloud.uploads[0].second, Stored());
        } else {
            EXPECT_TRUE(cloud.uploads.empty()) << k.usingFirebase << k.saveToFirebase;
        }
    }
    c.cloudSave = nullptr;  // no cloud controller in the scene: the local save still happens
    c.SaveData(true);
    EXPECT_EQ(PlayerData::FromJson(Stored())->timestamp, now);
}

TEST_F(SaveControllerTest, ASignedInPlayerStartsTheCloudFetch) {
    Store(SignedIn("u-42").ToJson());
    LogCapture log;
    SaveController& c = Run();
    EXPECT_EQ(c.playerData, SignedIn("u-42"));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"try get firebase data for u-42"});
    EXPECT_EQ(cloud.fetches, std::vector<std::string>{"u-42"});
    EXPECT_FALSE(prefs->HasKey(SaveController::UnreadableKey));
}

TEST_F(SaveControllerTest, AnUnreadableRecordIsKeptAsideAndLoggedOnce) {
    const std::string bad = R"({"coins":12,"unlockedSkins":[{"Value":"x"})";
    Store(bad);
    LogCapture log;
    // A signed-in starting record: the failed load must also keep the cloud fetch from starting.
    SaveController& c = Run(SignedIn("scene-user"));
    EXPECT_EQ(c.playerData, SignedIn("scene-user"));
    EXPECT_TRUE(cloud.fetches.empty());
    EXPECT_EQ(prefs->GetString(SaveController::UnreadableKey), bad);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("\"pd.unreadable\""), std::string::npos) << log.lines()[0].text;

    // Still there after a restart that finds the same text (no duplicate copy) ...
    Restart(SignedIn("scene-user"));
    EXPECT_EQ(prefs->GetString(SaveController::UnreadableKey), bad);
    EXPECT_FALSE(prefs->HasKey("pd.unreadable.2"));
    EXPECT_EQ(log.lines().size(), 2u);

    // ... and after the next save replaced "pd".
    SaveController::Instance()->AddCoins(1);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(PlayerData::FromJson(Stored())->coins, 78);
    Restart();
    EXPECT_EQ(prefs->GetString(SaveController::UnreadableKey), bad);
    EXPECT_EQ(SaveController::Instance()->playerData.coins, 78);

    // A later, different unreadable text does not push out the first one.
    scene.reset();
    Store("garbage");
    Run();
    EXPECT_EQ(prefs->GetString(SaveController::UnreadableKey), bad);
    EXPECT_EQ(prefs->GetString("pd.unreadable.2"), "garbage");
}

// A "pd" that is not text at all is as unreadable as a broken text: kept aside, logged once, and
// never overwritten by the saves that follow.
TEST_F(SaveControllerTest, ARecordOfAnotherJsonKindIsKeptAsideLikeAnUnreadableOne) {
    const struct {
        const char* stored;  // the value of "pd" in the preference file, as JSON
        const char* kind;    // as the log line names it
    } cases[] = {{"7", "number"},
                 {"2.5", "number"},
                 {"9000000000", "number"},
                 {"[1,2]", "array"},
                 {R"({"coins":5})", "object"},
                 {"true", "boolean"},
                 {"null", "null"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        scene.reset();
        cloud.fetches.clear();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        std::ofstream(dir / engine::Preferences::kFileName) << R"({"pd": )" << k.stored << "}";
        LogCapture log;
        SaveController& c = Run(SignedIn("scene-user"));
        EXPECT_EQ(c.playerData, SignedIn("scene-user"));
        EXPECT_TRUE(cloud.fetches.empty());
        EXPECT_EQ(prefs->GetString(SaveController::UnreadableKey), k.stored);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("\"pd.unreadable\""), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(std::string("JSON ") + k.kind), std::string::npos)
            << log.lines()[0].text;

        c.AddCoins(1);
        Restart();
        EXPECT_EQ(SaveController::Instance()->playerData.coins, 78);
        EXPECT_EQ(prefs->GetString(SaveController::UnreadableKey), k.stored);
        EXPECT_EQ(log.lines().size(), 2u) << "the saved record loads without a word";
    }
}

TEST_F(SaveControllerTest, ASecondControllerRemovesItself) {
    Store(R"({"coins":5})");
    OpenStore();
    LogCapture log;
    SaveController& first = AddController(StartingRecord(), "First");
    PlayerData secondStart = SignedIn("intruder");
    AddController(secondStart, "Second");
    scene->Start();
    EXPECT_EQ(SaveController::Instance(), &first);
    EXPECT_NE(scene->Find("First"), nullptr);
    EXPECT_EQ(scene->Find("Second"), nullptr);
    EXPECT_EQ(first.playerData.coins, 5);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"not using firebase"});  // the second never loaded
    EXPECT_TRUE(cloud.fetches.empty());

    // The survivor keeps the place until it goes itself.
    scene->Destroy(*scene->Find("First"));
    EXPECT_EQ(SaveController::Instance(), nullptr);
}

}  // namespace
