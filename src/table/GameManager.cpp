#include "table/GameManager.h"

#include "engine/core/Scene.h"

void GameManager::OnCreate() {
    if (!Claim(this)) {
        scene().Destroy(object());
        return;
    }
    // 60 frames per second; the input system tracks a single touch only.
    scene().time().SetTargetFrameRate(60);
}

void GameManager::OnDestroy() {
    Release(this);
}
