#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {

enum class Orientation { Portrait, Landscape };
enum class DeviceKind { Phone, Tablet };

// Facts about the screen the game runs on. On desktop the window is the screen; the app updates this
// on resize (and from --size, --dpi, --device, --safe-area) and listeners hear `changed`.
class DeviceInfo : public SceneSystem {
  public:
    static constexpr float kDefaultDpi = 160.0f;
    // Shortest side, in 160-dpi points, from which a device counts as a tablet.
    static constexpr float kTabletMinPoints = 600.0f;

    DeviceInfo() = default;
    DeviceInfo(int width, int height, float dpi = kDefaultDpi);

    int width() const { return _width; }
    int height() const { return _height; }
    float dpi() const { return _dpi; }
    // Safe area in window pixels (origin top-left); the whole window unless one was set.
    Rect safeArea() const;
    // Wider than tall is landscape; square counts as portrait.
    Orientation orientation() const {
        return _width > _height ? Orientation::Landscape : Orientation::Portrait;
    }
    bool isLandscape() const { return orientation() == Orientation::Landscape; }
    // The override when one is set, otherwise tablet when the shortest side is at least
    // kTabletMinPoints points (pixels * 160 / dpi).
    DeviceKind kind() const;

    // Each setter raises `changed` when the value really changes.
    void SetScreenSize(int width, int height);
    void SetDpi(float dpi);
    void SetSafeArea(std::optional<Rect> safeAreaPixels);  // nullopt = the whole window
    void SetKindOverride(std::optional<DeviceKind> kind);

    Event<> changed;

  private:
    int _width = 540;
    int _height = 960;
    float _dpi = kDefaultDpi;
    std::optional<Rect> _safeArea;
    std::optional<DeviceKind> _kindOverride;
};

const char* ToString(Orientation orientation);  // "Portrait" / "Landscape"
const char* ToString(DeviceKind kind);          // "Phone" / "Tablet"

}  // namespace engine
