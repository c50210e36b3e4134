#include "ui/state/GameManager.h"

#include "engine/core/Scene.h"

void GameManager::OnCreate() {
    if (!Claim(this)) {
        RemoveDuplicate();
        return;
    }
    // 60 frames per second; the input system tracks a single touch only.
    scene().time().SetTargetFrameRate(60);
}

void GameManager::OnDestroy() {
    Release(this);
}

void GameManager::RemoveDuplicate() {
    _duplicate = true;
    // Outside a frame the scene would destroy the object at once, under the feet of the code that is
    // still adding this component; then the removal waits for the first frame.
    if (scene().inFrame() || !scene().started())
        scene().Destroy(object());
}

void GameManager::OnStart() {
    if (_duplicate)
        scene().Destroy(object());
}
