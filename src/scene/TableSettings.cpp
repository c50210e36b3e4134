#include "scene/TableSettings.h"

TableSettings MakeTableSettings() {
    TableSettings s;

    s.cardParams.lerpTValue = 0.5f;  // carried cards close half the gap every frame
    s.cardParams.restoreDuration = 0.25f;
    s.cardParams.restoreEase = engine::Ease::OutBack;
    s.cardParams.restoreOvershoot = 1.2f;
    s.cardParams.doubleClickDelay = 0.35f;

    s.gameParams.tweenParams.duration = 0.4f;
    s.gameParams.tweenParams.ease = engine::Ease::OutBack;
    s.gameParams.stockDelay = 0.25f;

    // 13 stacked cards take 4.8 units in portrait (0.37 per card, a third of a card: rank and suit of
    // every covered card show) and 2.8 in landscape (0.215 per card: the rank and the top of the suit
    // show), where the screen is short and the tallest column must stay above the bottom buttons.
    s.tableauParams.tableauScale = {4.8f, 2.8f};
    return s;
}
