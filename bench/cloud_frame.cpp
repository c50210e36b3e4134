// Per-frame cost of the game with the cloud save in use: the table at rest while an upload and a cloud
// fetch are in flight (the development cloud on loopback holds both requests unanswered for the whole
// measurement), against the same table with the cloud idle.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devserver/CloudDevServer.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/system/Http.h"
#include "player/SaveController.h"
#include "player/cloud/CloudSaveController.h"
#include "player/social/FacebookLogin.h"
#include "scene/GameHooks.h"
#include "scene/MainScene.h"
#include "scene/ScreenTouch.h"
#include "scene/TableTouch.h"
#include "sdk/facebook/DeviceLoginDialog.h"
#include "support/BenchSupport.h"
#include "table/GameController.h"
#include "ui/menu/StartScreen.h"
#include "ui/state/GameManager.h"

namespace {

using devserver::CloudDevServer;

// The game on a 1080 x 2400 phone against a development cloud of its own, signed in as test1 and with
// a deal on the table.
class CloudGame {
  public:
    CloudGame() {
        engine::Log::SetQuiet(true);
        CloudDevServer::Options server;
        server.dataFile = _folder.path() / "cloud.json";
        server.timings.pollIntervalSeconds = 0;
        _server = std::make_unique<CloudDevServer>(server);
        std::string error;
        if (!_server->Start(0, error))
            return;
        engine::AppOptions options = bench::HeadlessOptions(_folder.path() / "device", 7, 1080, 2400);
        options.cloudUrl = _server->baseUrl();
        MainSceneSettings settings;
        settings.accounts.requestTimeoutSeconds = 3600;  // held requests stay in flight while measured
        _runtime = std::make_unique<engine::Runtime>(options);
        _runtime->Build(MakeGameHooks(settings));
        _scene = FindMainScene(_runtime->scene());
    }
    ~CloudGame() {
        if (_server)
            _server->Stop();  // answers the held requests
    }
    CloudGame(const CloudGame&) = delete;
    CloudGame& operator=(const CloudGame&) = delete;

    void Frame() { _runtime->StepFrame(); }
    // Frames with a short real pause each (the requests take real time), until `done` or 10 s.
    template <class Done>
    bool FramesUntil(Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool SignedInAndPlaying() {
        if (!_scene)
            return false;
        const AccountObjects& a = _scene->accounts;
        a.facebook->Login();
        if (!FramesUntil([&] { return a.dialog->isShown(); }))
            return false;
        if (!_server->store().Approve(a.dialog->shownCode(), "test1"))
            return false;
        if (!FramesUntil([&] {
                return _scene->save->playerData.usingFirebase && a.cloudSave->uploadsPending() == 0 &&
                       a.cloudSave->lastUpload() != 0;
            }))
            return false;
        TableTouch touch(*_runtime, _scene->table);
        ScreenTouch screens(touch);
        if (!screens.PressUntil(
                _scene->screens.playButton, [&] { return _scene->table.gameController->IsDealing(); }, 600))
            return false;
        if (!touch.Settle(600))
            return false;
        for (int i = 0; i < 120; ++i)
            Frame();
        return GameManager::CurrentGameState == GameState::Playing && !_scene->screens.startScreen->isShown();
    }

    // An upload and a fetch sent, and held by the cloud.
    bool RequestsInFlight() {
        _server->SetFault(CloudDevServer::Service::Database, CloudDevServer::Fault::Hang);
        PlayerData& record = _scene->save->playerData;
        record.coins += 1;
        _scene->save->SaveData(true);
        _scene->accounts.cloudSave->GetFirebaseData(record.userID.value_or(""));
        for (int i = 0; i < 30; ++i)
            Frame();
        return _scene->accounts.cloudSave->uploadsPending() == 1 && _runtime->http().pendingCount() == 2;
    }

    std::size_t pending() { return _runtime->http().pendingCount(); }

  private:
    bench::BenchFolder _folder;
    std::unique_ptr<CloudDevServer> _server;
    std::unique_ptr<engine::Runtime> _runtime;
    const MainScene* _scene = nullptr;
};

void BM_CloudIdleTableFrame(benchmark::State& state) {
    CloudGame game;
    if (!game.SignedInAndPlaying()) {
        state.SkipWithError("the signed-in game did not reach play");
        return;
    }
    for (auto _ : state)
        game.Frame();
    state.counters["requests"] = static_cast<double>(game.pending());
}
BENCHMARK(BM_CloudIdleTableFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_CloudInFlightTableFrame(benchmark::State& state) {
    CloudGame game;
    if (!game.SignedInAndPlaying() || !game.RequestsInFlight()) {
        state.SkipWithError("no upload and fetch in flight");
        return;
    }
    for (auto _ : state)
        game.Frame();
    state.counters["requests"] = static_cast<double>(game.pending());
}
BENCHMARK(BM_CloudInFlightTableFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// What a frame adds while requests are held: the HTTP client's poll with none and with two in flight.
void BM_HttpPoll(benchmark::State& state) {
    const int inFlight = static_cast<int>(state.range(0));
    bench::BenchFolder folder;
    CloudDevServer::Options options;
    options.dataFile = folder.path() / "cloud.json";
    CloudDevServer server(options);
    std::string error;
    if (!server.Start(0, error)) {
        state.SkipWithError("no development cloud");
        return;
    }
    server.SetFault(CloudDevServer::Service::Database, CloudDevServer::Fault::Hang);
    engine::HttpClient http;
    std::vector<engine::HttpHandle> requests;
    for (int i = 0; i < inFlight; ++i) {
        engine::HttpRequest request;
        request.url = server.baseUrl() + "/users/x.json";
        request.timeoutSeconds = 3600;
        requests.push_back(http.Send(std::move(request), [](const engine::HttpResponse&) {}));
    }
    for (int i = 0; i < 200; ++i) {  // connected and sent, waiting for the answer
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (http.pendingCount() != static_cast<std::size_t>(inFlight)) {
        state.SkipWithError("the requests did not stay in flight");
        return;
    }
    for (auto _ : state)
        http.Poll();
    requests.clear();
    server.Stop();
}
BENCHMARK(BM_HttpPoll)
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
