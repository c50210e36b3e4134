#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The desktop's notification service (freedesktop notifications on the session bus), as the game's
// notification adapter needs it: show a notification now, close it, and learn which ones the user
// clicked. Every call comes from the main thread.
namespace sdk {

class IDesktopNotifier {
  public:
    virtual ~IDesktopNotifier() = default;

    // Shows a notification now under `key` (a later Show with the same key replaces it). iconPath is an
    // image file or an icon name; empty for none. False, with a log line, when the service refused it.
    virtual bool Show(std::int32_t key, const std::string& title, const std::string& body,
                      const std::string& iconPath) = 0;
    // Takes a shown notification off the screen; unknown keys are ignored.
    virtual void Close(std::int32_t key) = 0;
    // Handles what the service sent since the last call and returns the keys the user clicked.
    virtual std::vector<std::int32_t> Poll() = 0;
};

// Over the session bus (or the bus at `busAddress`, a D-Bus address). Null, with `whyNot` set, when
// there is no bus to talk to.
std::unique_ptr<IDesktopNotifier> MakeDbusNotifier(const std::string& appName, std::string& whyNot,
                                                   const std::string& busAddress = "");

}  // namespace sdk
