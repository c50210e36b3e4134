/*
 * Holds the screen's size, density and safe area and works out the effective safe area and the
 * device kind on each request, so neither goes stale after a change. Setters store first and then
 * invoke `changed`, so listeners already read the new values.
 */
#include "engine/system/DeviceInfo.h"

#include <algorithm>

namespace engine {

// A size of at least 1 and a positive dpi hold from here on; kind() divides by the dpi.
DeviceInfo::DeviceInfo(int width, int height, float dpi)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _dpi(dpi > 0 ? dpi : kDefaultDpi) {}

Rect DeviceInfo::safeArea() const {
    const Rect window{0, 0, static_cast<float>(_width), static_cast<float>(_height)};
    if (!_safeArea)
        return window;
    // Keep the safe area inside the window, whatever size it was given for.
    const float x0 = std::clamp(_safeArea->x, 0.0f, window.w);
    const float y0 = std::clamp(_safeArea->y, 0.0f, window.h);
    // Clamping from x0 keeps the width from going negative. In a window 1000 wide, x 900 with w
    // 200 gives x0 900, x1 1000 and width 100.
    const float x1 = std::clamp(_safeArea->x + _safeArea->w, x0, window.w);
    const float y1 = std::clamp(_safeArea->y + _safeArea->h, y0, window.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

DeviceKind DeviceInfo::kind() const {
    if (_kindOverride)
        return *_kindOverride;
    // 1080 x 1920 at 320 dpi gives 540 points, a phone; at 240 dpi it gives 720, a tablet.
    const float shortestPoints = static_cast<float>(std::min(_width, _height)) * 160.0f / _dpi;
    return shortestPoints >= kTabletMinPoints ? DeviceKind::Tablet : DeviceKind::Phone;
}

void DeviceInfo::SetScreenSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == _width && height == _height)
        return;
    _width = width;
    _height = height;
    changed.Invoke();
}

void DeviceInfo::SetDpi(float dpi) {
    // Written as a negated comparison so that NaN is turned away too.
    if (!(dpi > 0) || dpi == _dpi)
        return;
    _dpi = dpi;
    changed.Invoke();
}

void DeviceInfo::SetSafeArea(std::optional<Rect> safeAreaPixels) {
    if (safeAreaPixels == _safeArea)
        return;
    _safeArea = safeAreaPixels;
    changed.Invoke();
}

void DeviceInfo::SetKindOverride(std::optional<DeviceKind> kind) {
    if (kind == _kindOverride)
        return;
    _kindOverride = kind;
    changed.Invoke();
}

const char* ToString(Orientation orientation) {
    return orientation == Orientation::Landscape ? "Landscape" : "Portrait";
}

const char* ToString(DeviceKind kind) {
    return kind == DeviceKind::Tablet ? "Tablet" : "Phone";
}

}  // namespace engine
