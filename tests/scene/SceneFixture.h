#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/AppOptions.h"
#include "engine/core/Math.h"
#include "scene/MainScene.h"
#include "support/HeadlessApp.h"
#include "table/CardTypes.h"

class Card;

// The real game (MakeGameHooks) in the headless harness: a 540 x 960 phone unless a test asks for
// another screen, with helpers to find cards and to lay out a table by hand. By default the table
// alone, dealing at launch; a test of the whole game (start screen, menu, award) clears
// settings.dealAtLaunch before launching. The ads are off unless a test turns them on (settings.ads.mode):
// a deal from the start screen then starts at once, as without an interstitial.
class SceneFixture : public ::testing::Test {
  protected:
    SceneFixture() {
        settings.dealAtLaunch = true;
        settings.ads.mode = engine::AdsOption::Off;
    }

    void TearDown() override;

    // Builds the game; `tweak` may change the options first (size, device).
    void Launch(const std::function<void(engine::AppOptions&)>& tweak = {});
    void Launch(int width, int height, std::optional<engine::DeviceKind> device = std::nullopt);
    // Launches and waits until the first deal has ended and its draw has landed.
    void LaunchAndSettle(int width = 540, int height = 960);
    // Steps until the table is at rest and the game Playing (fails the test after 10 s).
    void Settle();
    // Taps a button where the state line lists it; fails the test when a press there would not reach it.
    void TapButton(const char* name);
    // The whole game from its start screen as a player plays it: guest, play, and on until the start
    // screen has faded and the table's buttons show.
    void PlayFromStartScreen();

    testsupport::HeadlessApp& app() { return *_app; }
    const MainScene& m() const { return *_scene; }
    const TableObjects& t() const { return _scene->table; }
    std::int64_t frame();

    Card* C(int rank, Suit suit);  // rank 1 (ace) .. 13 (king)
    engine::Vec2 ScreenOf(engine::Vec3 world) const;
    // Empties every pile and lays the given columns bottom up; in each column the first `closed` cards
    // face down, the rest open and linked. Cards not laid go to the stock list, undrawn.
    struct ColumnLayout {
        int column;
        std::vector<Card*> cards;
        int closed = 0;
    };
    void LayTable(const std::vector<ColumnLayout>& columns);
    // The tallest table a game can show: column `longColumn` holds 6 face-down cards under a run of
    // 13 (king to ace), the other columns the cards of a fresh deal, three cards on the waste.
    void LayLongestColumn(int longColumn = 6);

    MainSceneSettings settings;  // the scene inputs the next Launch builds with

  private:
    std::unique_ptr<testsupport::HeadlessApp> _app;
    const MainScene* _scene = nullptr;
};
