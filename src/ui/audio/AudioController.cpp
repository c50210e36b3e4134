/*
 * Keeps one mute flag in step with the mixer, the stored preference and the button's picture.
 */
#include "ui/audio/AudioController.h"

#include "engine/core/Scene.h"
#include "engine/system/Preferences.h"
#include "engine/ui/Image.h"
#include "ui/audio/VolumeManager.h"

void AudioController::OnStart() {
    if (!preferences)
        preferences = scene().GetSystem<engine::Preferences>();
    // Any nonzero value counts as muted; without a store or a saved key the sound starts on.
    _isMuted = preferences && preferences->GetInt(soundKey, 0) != 0;
    VolumeManager::MuteSound(_isMuted);
    UpdateVisual();
}

void AudioController::ToggleSound() {
    _isMuted = !_isMuted;
    VolumeManager::MuteSound(_isMuted);
    if (preferences)
        preferences->SetInt(soundKey, _isMuted ? 1 : 0);
    UpdateVisual();
}

void AudioController::UpdateVisual() {
    if (buttonImage)
        buttonImage->SetSprite(_isMuted ? inactiveSprite : activeSprite);
}
