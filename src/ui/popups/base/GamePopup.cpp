/*
 * Polls the back key while the popup is visible and hands the press to the subclass's ClosePopup.
 */
#include "ui/popups/base/GamePopup.h"

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"

void GamePopup::OnUpdate() {
    if (!isVisible)
        return;
    const auto* input = scene().GetSystem<engine::InputSystem>();
    if (input && input->BackKeyDown())
        ClosePopup();
}
