/*
 * Turns button presses into changes of a local level and coin count, and into analytics calls. The
 * coin handlers change the count, refresh the text and then send the event, while the level
 * buttons that only step the number send nothing.
 */
#include "services/analytics/DemoAnalytics.h"

#include <string>

#include "engine/ui/Text.h"
#include "services/analytics/Analytics.h"

namespace NEB::Services {

void DemoAnalytics::OnStart() {
    ShowLevel();
    ShowCoins();
}

void DemoAnalytics::ShowLevel() {
    // The text is optional; without it the value still changes and events still go out.
    if (textLevel)
        textLevel->SetText(std::to_string(level));
}

void DemoAnalytics::ShowCoins() {
    if (textCoins)
        textCoins->SetText(std::to_string(coins));
}

void DemoAnalytics::TutorialStart() {
    Analytics::SendTutorialStart();
}
void DemoAnalytics::TutorialComplete() {
    Analytics::SendTutorialComplete();
}
void DemoAnalytics::LevelPlus() {
    ++level;
    ShowLevel();
}
void DemoAnalytics::LevelMinus() {
    // No lower limit applies: from the starting level 1, one press gives 0.
    --level;
    ShowLevel();
}
void DemoAnalytics::LevelStart() {
    Analytics::SendLevelStart(level);
}
void DemoAnalytics::LevelComplete() {
    Analytics::SendLevelComplete(level);
}
void DemoAnalytics::LevelLose() {
    Analytics::SendLevelLose(level);
}
void DemoAnalytics::LevelUp() {
    Analytics::SendLevelUp(level);
}
void DemoAnalytics::CoinsEarn() {
    // The amount appears here and in the event below, so both must change together. From 100
    // coins, one press shows 125 and reports 25 earned.
    coins += 25;
    ShowCoins();
    Analytics::SendVirtualCurrencyEarn("coins", 25);
}
void DemoAnalytics::CoinsSpendEnergy() {
    coins -= 50;
    ShowCoins();
    Analytics::SendVirtualCurrencySpend("energy", "coins", 50);
}
void DemoAnalytics::CoinsSpendHits() {
    coins -= 25;
    ShowCoins();
    Analytics::SendVirtualCurrencySpend("hits", "coins", 25);
}

}  // namespace NEB::Services
