/*
 * Deactivates the Apple button's object on creation, if one is set.
 */
#include "player/social/SignInUIController.h"

#include "engine/core/SceneObject.h"

void SignInUIController::OnCreate() {
    if (appleButtonGO)
        appleButtonGO->SetActive(false);
}
