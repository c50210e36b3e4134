/*
 * Copies two layout settings from one scaler to another; a target assigned beforehand wins over
 * the scaler on this object.
 */
#include "ui/menu/ScalerMirror.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiScaler.h"

void ScalerMirror::OnCreate() {
    if (!target)
        target = object().GetComponent<engine::UiScaler>();
}

void ScalerMirror::Apply() {
    if (!source || !target)
        return;
    target->referenceResolution = source->referenceResolution;
    target->matchWidthOrHeight = source->matchWidthOrHeight;
}
