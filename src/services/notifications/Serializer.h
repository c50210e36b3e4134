#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "services/notifications/INotifyPlatform.h"

namespace NEB::Services::Internal {

// The store file of the notifications kept across a trip to the background ("notifications.bin").
// Little-endian: a version byte (0), an int32 count, then per notification: hasId (bool) [int32 id],
// title, body, subtitle, group (7-bit length-prefixed UTF-8), hasBadge (bool) [int32 badge], and the
// delivery time as int64 ticks of the local wall clock. No checksum, no trailer.
class Serializer {
  public:
    static constexpr std::uint8_t Version = 0;

    explicit Serializer(std::filesystem::path filename) : filename(std::move(filename)) {}

    // Replaces the file with these notifications, in order (a crash leaves the old file or the new one,
    // never half of one). False, with a log line, when it cannot be written.
    bool Serialize(const std::vector<NotificationRef>& notifications) const;

    // None when there is no file. A file that cannot be read as a whole store (cut short, a negative
    // count, an impossible time, garbage) is renamed aside to "<name>.damaged", logged once, and yields
    // none too. Objects come from platform.CreateNotification(); properties not stored keep its defaults.
    std::optional<std::vector<NotificationRef>> Deserialize(INotifyPlatform& platform) const;

    // The encoding, for tests and for Serialize.
    static std::vector<std::uint8_t> Encode(const std::vector<NotificationRef>& notifications);
    // Fills `out` from the bytes; false with `error` set when they are not a whole store.
    static bool Decode(std::span<const std::uint8_t> bytes, INotifyPlatform& platform,
                       std::vector<NotificationRef>& out, std::string& error);

    std::filesystem::path damagedPath() const;

    const std::filesystem::path filename;
};

}  // namespace NEB::Services::Internal
