/*
 * Starts the first deal at most once, either at once without a viewport or a few frames after the
 * latest orientation change.
 */
#include "scene/FirstDealStarter.h"

#include "table/GameController.h"
#include "ui/viewport/ViewportHandler.h"

void FirstDealStarter::OnStart() {
    if (!viewport)
        viewport = ViewportHandler::Instance();
    if (!viewport) {
        Deal();
        return;
    }
    // A turn before the deal (the window resized at launch) starts the wait again.
    _completed =
        viewport->OnOrientationChangeCompleted.SubscribeScoped([this](ViewportHandler::OrientationEnum) {
            // Stopping the old wait leaves a single countdown: a completion 2 frames into it waits
            // the full 3 again.
            StopRoutine(_wait);
            _wait = StartRoutine(DealAfterSettling());
        });
}

engine::Routine FirstDealStarter::DealAfterSettling() {
    co_await engine::WaitFrames{kSettleFrames};
    Deal();
}

void FirstDealStarter::Deal() {
    if (_dealt || !gameController)
        return;
    _dealt = true;
    // Later turns can then no longer start a wait.
    _completed.Reset();
    gameController->StartGame();
}
