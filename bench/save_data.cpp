// Cost of SaveData(false) as the frame sees it: stamping the record, writing its JSON text and handing
// it to the preference store, whose own thread does the disk write. The frame must never wait for it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/system/Preferences.h"
#include "player/SaveController.h"
#include "support/BenchSupport.h"

namespace {

// A well-played record: both skins chosen and a dozen owned.
PlayerData PlayedRecord() {
    PlayerData d;
    d.coins = 4200;
    d.wallSkinGuid = SerializableGuid();
    d.deckSkinGuid = SerializableGuid();
    d.unlockedSkins.emplace();
    for (int i = 0; i < 12; ++i)
        d.unlockedSkins->push_back(SerializableGuid());
    d.usingFirebase = true;
    d.userID = "Xy3kPq9LmN0vRt5uWz2aBc7dEf81";
    d.playerSaveType = PlayerSaveType::Facebook;
    d.username = "Player Name";
    return d;
}

void BM_SaveDataLocal(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const bench::BenchFolder folder;
    {
        engine::Scene scene;
        auto& prefs = scene.AddService<engine::Preferences>(folder.path() / engine::Preferences::kFileName);
        for (int i = 0; i < 20; ++i)  // other preferences the store carries along
            prefs.SetString("key" + std::to_string(i), std::string(40, 'x'));
        auto& controller = scene.CreateObject("SaveController").AddComponent<SaveController>();
        controller.playerData = PlayedRecord();
        scene.Start();
        for (auto _ : state) {
            controller.playerData.coins += 1;  // a card played home
            controller.SaveData(false);
        }
        state.counters["writes"] = static_cast<double>(prefs.writeCount());
    }
}
BENCHMARK(BM_SaveDataLocal)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The text alone, for telling the record's own cost from the store's.
void BM_RecordToJson(benchmark::State& state) {
    PlayerData record = PlayedRecord();
    for (auto _ : state) {
        record.coins += 1;
        benchmark::DoNotOptimize(record.ToJson());
    }
}
BENCHMARK(BM_RecordToJson)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
