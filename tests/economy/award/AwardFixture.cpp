/*
 * Plays an award in a headless scene and watches it frame by frame. Build creates the save record,
 * table, coin counter and winning screen in that order, since the later ones take the earlier ones
 * as input, and the other methods need the pointers it fills. After Build a test picks the slot
 * with DrawSlot, starts the award itself and calls RunAward, which samples each frame until the
 * award and its coins are done.
 */
#include "economy/award/AwardFixture.h"

#include "economy/Coin.h"
#include "economy/CoinsUI.h"
#include "economy/WinningScreen.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backends/headless/HeadlessAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/system/Preferences.h"
#include "player/SaveController.h"
#include "ui/state/GameManager.h"

void AwardFixture::TearDown() {
    app.reset();
}

void AwardFixture::Build() {
    engine::Log::SetQuiet(true);
    engine::GameHooks hooks;
    hooks.buildScene = [this](engine::Runtime& rt) {
        engine::Scene& s = rt.scene();
        save = &s.CreateObject("SaveController").AddComponent<SaveController>();
        // Set before the counter is built, so a run starts from 40 and a win of 250 ends at 290.
        save->playerData.coins = kStartCoins;
        t = BuildTable(s, MakeTableSettings(), MakePlainTableArt());
        coins = BuildCoinsUi(s, *t.gameController, *t.camera, nullptr, CoinsUiSettings{}, MakeCoinsUiArt());
        WinningScreenUiInputs in;
        in.coinsUI = coins.coinsUI;
        in.coinVFX = withCoinEffect ? coins.coinVFX : nullptr;
        in.camera = t.camera;
        in.progress = t.progress;
        award = BuildWinningScreen(s, in, settings);
    };
    app = std::make_unique<testsupport::HeadlessApp>(hooks, 12345, [this](engine::AppOptions& o) {
        o.width = windowWidth;
        o.height = windowHeight;
    });
    app->Step();
}

void AwardFixture::DrawSlot(int slot) {
    // The picker ignores its argument, so slot must already be a valid index into settings.awards.
    award.winningScreen->slotPicker = [slot](int) { return slot; };
}

void AwardFixture::RunAward(float seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        const int lit = award.winningScreen->litSlot();
        // Compared with the last entry only: a slot lit for ten frames gives one entry, while a
        // blink gives 2, -1, 2.
        if (litSequence.empty() || litSequence.back() != lit)
            litSequence.push_back(lit);
        if (shownSequence.empty() || shownSequence.back() != Shown())
            shownSequence.push_back(Shown());
        mostCoinsInFlight = std::max(mostCoinsInFlight, ActiveCoins());
        // Only the first change is recorded; if the test has already set paidAt, the other two
        // fields keep their defaults.
        if (paidAt < 0 && Coins() != kStartCoins) {
            paidAt = Now();
            shownWhenPaid = Shown();
            storedWhenPaid = StoredCoins();
        }
        // Tested after sampling, so the final frame is recorded too. Calling this before an award
        // has started returns at once.
        if (!award.winningScreen->isRunning() && ActiveCoins() == 0)
            return;
        Step();
    }
    ADD_FAILURE() << "the award did not end within " << seconds << " s";
}

std::vector<double> AwardFixture::Starts(const std::string& clip) {
    auto* audio = scene().GetSystem<engine::AudioSystem>();
    auto* headless = audio ? dynamic_cast<engine::HeadlessAudioBackend*>(&audio->backend()) : nullptr;
    std::vector<double> out;
    if (!headless)
        return out;
    for (const auto& r : headless->history()) {
        if (r.clip == clip)
            out.push_back(r.start);
    }
    return out;
}

int AwardFixture::Coins() const {
    return save->playerData.coins;
}

int AwardFixture::StoredCoins() {
    auto* prefs = scene().GetSystem<engine::Preferences>();
    const auto stored =
        PlayerData::FromJson(prefs ? prefs->GetString(SaveController::PlayerDataKey, "") : "");
    // A record that cannot be read gives a balance no test expects, so the comparison fails.
    return stored ? stored->coins : -999999;
}

const std::string& AwardFixture::Shown() const {
    return coins.coinsUI->shownText();
}

int AwardFixture::ActiveCoins() {
    int n = 0;
    for (engine::SceneObject* o : scene().objects()) {
        if (o->activeInHierarchy() && o->GetComponent<Coin>())
            ++n;
    }
    return n;
}
