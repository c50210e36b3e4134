/*
 * Copies the scaler settings and the safe-area rect from source to target; either pair is skipped
 * when one of its pointers is null.
 */
#include "ui/menu/LayoutMirror.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"

void LayoutMirror::OnCreate() {
    // A target set beforehand wins over the scaler on this object.
    if (!targetScaler)
        targetScaler = object().GetComponent<engine::UiScaler>();
}

void LayoutMirror::Apply() {
    if (sourceScaler && targetScaler) {
        targetScaler->referenceResolution = sourceScaler->referenceResolution;
        targetScaler->matchWidthOrHeight = sourceScaler->matchWidthOrHeight;
    }
    if (sourceSafeArea && targetSafeArea) {
        targetSafeArea->SetAnchors(sourceSafeArea->anchorMin(), sourceSafeArea->anchorMax());
        targetSafeArea->SetOffsets(sourceSafeArea->offsetMin(), sourceSafeArea->offsetMax());
    }
}
