/*
 * Turns the device's pixel size and dpi into static facts about aspect and device type. Creation
 * computes both, while later change reports recompute the ratios alone, so resizing a window does
 * not turn a phone into a tablet.
 */
#include "ui/viewport/ScreenHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

ScreenHelper::DeviceType ScreenHelper::DeviceTypeFor(int width, int height, double diagonalInches) {
    const int longSide = std::max(width, height);
    const int shortSide = std::min(width, height);
    if (shortSide <= 0)
        return DeviceType::Phone;
    // Integer division drops the fraction: 2048 x 1536 gives 1 and may be a tablet, 2400 x 1080
    // gives 2 and is a phone whatever its diagonal.
    const int ratio = longSide / shortSide;
    return ratio < 2 && diagonalInches > kTabletMinDiagonalInches ? DeviceType::Tablet : DeviceType::Phone;
}

double ScreenHelper::DiagonalInches(int width, int height, float dpi) {
    // Written as a negation so that NaN is caught as well as zero; the resulting 0 inches makes
    // DeviceTypeFor answer Phone.
    if (!(dpi > 0))
        return 0;
    // The pixel diagonal first, so whole-pixel screens give exact inches.
    const double w = width, h = height;
    return std::sqrt(w * w + h * h) / static_cast<double>(dpi);
}

void ScreenHelper::ComputeAspectRatios(int width, int height) {
    const float longSide = static_cast<float>(std::max(width, height));
    const float shortSide = static_cast<float>(std::min(width, height));
    if (shortSide <= 0) {
        // Zero stands for unknown, and ViewportHandler refuses to compute a view from it.
        portraitAR = landscapeAR = 0;
        return;
    }
    portraitAR = shortSide / longSide;
    landscapeAR = longSide / shortSide;
}

void ScreenHelper::OnCreate() {
    ComputeFacts();
}

void ScreenHelper::ComputeFacts() {
    engine::DeviceInfo* device = scene().GetSystem<engine::DeviceInfo>();
    if (!device) {
        engine::Log::Warning("[ScreenHelper] no device facts in the scene; the screen stays unknown");
        return;
    }
    ComputeAspectRatios(device->width(), device->height());
    if (deviceKindOverride) {
        deviceType =
            *deviceKindOverride == engine::DeviceKind::Tablet ? DeviceType::Tablet : DeviceType::Phone;
    } else {
        deviceType = DeviceTypeFor(device->width(), device->height(),
                                   DiagonalInches(device->width(), device->height(), device->dpi()));
    }
    _deviceChanged =
        device->changed.SubscribeScoped([device] { ComputeAspectRatios(device->width(), device->height()); });
}
