// A game killed at any moment while it saves leaves a stored record that loads whole: one of the
// records it saved, never a mix or a cut one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/system/Preferences.h"
#include "player/SaveController.h"
#include "player/TimeHelper.h"
#include "support/TempDir.h"

namespace {

constexpr std::int64_t kEpoch = 1700000000;

// The record of save number n: every field derived from n, with a long name, so that a record cut
// short or mixed from two saves cannot pass for a whole one.
PlayerData RecordFor(int n) {
    PlayerData d;
    d.coins = n;
    d.wallSkinGuid = SerializableGuid("wall-" + std::to_string(n));
    d.deckSkinGuid = SerializableGuid("deck-" + std::to_string(n % 5));
    d.unlockedSkins.emplace();
    for (int i = 0; i <= n % 4; ++i)
        d.unlockedSkins->push_back(SerializableGuid("skin-" + std::to_string(n - i)));
    d.usingFirebase = false;
    d.userID = "user-" + std::to_string(n);
    d.playerSaveType = static_cast<PlayerSaveType>(n % 3);
    d.username = std::string(3000 + n % 7, static_cast<char>('a' + n % 26));
    d.timestamp = kEpoch + n;
    return d;
}

[[noreturn]] void SaveUntilKilled(const std::filesystem::path& file) {
    engine::Log::SetQuiet(true);
    int n = 0;
    ScopedTimeHelperClock clock(
        [&n] { return std::chrono::system_clock::time_point(std::chrono::seconds(kEpoch + n)); });
    engine::Scene scene;
    auto& prefs = scene.AddService<engine::Preferences>(file);
    auto& controller = scene.CreateObject("SaveController").AddComponent<SaveController>();
    controller.playerData = RecordFor(0);
    scene.Start();  // loads the record the previous child left
    n = controller.playerData.coins;
    for (;;) {
        ++n;
        controller.playerData = RecordFor(n);
        controller.playerData.timestamp = 0;  // the save stamps it from the clock
        if (n % 2 == 0) {
            controller.SaveData(false);
        } else {
            controller.playerData.coins = n - 1;
            controller.AddCoins(1);
        }
        if (n % 5 == 0)
            prefs.Flush();
    }
}

TEST(SaveCrashTest, AKilledSaveLeavesOneOfTheSavedRecordsWhole) {
    TempDir dir;
    const auto file = dir / engine::Preferences::kFileName;
    std::mt19937 rng(2024);
    int last = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveUntilKilled(file);
        usleep(2000 + std::uniform_int_distribution<int>(0, 25000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        if (!std::filesystem::exists(file))
            continue;  // killed before its first write finished
        engine::LogCapture log;
        engine::Preferences prefs(file);
        EXPECT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines()[0].text;
        EXPECT_FALSE(prefs.HasKey(SaveController::UnreadableKey)) << "round " << round;
        const std::string text = prefs.GetString(SaveController::PlayerDataKey);
        const auto record = PlayerData::FromJson(text);
        ASSERT_TRUE(record.has_value()) << "round " << round << ": " << text.substr(0, 200);
        ASSERT_EQ(*record, RecordFor(record->coins)) << "round " << round;
        ASSERT_GE(record->coins, last) << "round " << round << ": went back to an older record";
        last = record->coins;
    }
    EXPECT_GT(last, 0);
}

}  // namespace
