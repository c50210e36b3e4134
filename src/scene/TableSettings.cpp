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

    // 13 stacked cards take 4.4 units in portrait (0.34 per card), 3.0 in landscape.
    s.tableauParams.tableauScale = {4.4f, 3.0f};
    return s;
}
