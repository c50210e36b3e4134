/*
 * Turns a list of notifications into a compact byte store and back, and keeps that store in one
 * file. Serialize passes the output of Encode to an atomic write; Deserialize reads the whole file
 * and lets Decode judge it. Encode and Decode must list the same fields in the same order, because
 * the format carries no field names. Decode accepts all records or reports failure, and on failure
 * Deserialize moves the file aside and returns nothing.
 */
#include "services/notifications/Serializer.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/system/AtomicFile.h"
#include "engine/system/BinaryReader.h"
#include "engine/system/BinaryWriter.h"

namespace NEB::Services::Internal {
namespace {

// hasId, four empty strings, hasBadge and the ticks: the least a record can take.
constexpr std::size_t kSmallestRecord = 1 + 4 + 1 + 8;

}  // namespace

// An empty list gives just the 5 header bytes. A record with empty strings takes 14 bytes, or 22
// when both id and badge are present.
std::vector<std::uint8_t> Serializer::Encode(const std::vector<NotificationRef>& notifications) {
    engine::BinaryWriter w;
    w.WriteUInt8(Version);
    w.WriteInt32(static_cast<std::int32_t>(notifications.size()));
    for (const NotificationRef& n : notifications) {
        w.WriteBool(n->Id.has_value());
        if (n->Id)
            w.WriteInt32(*n->Id);
        w.WriteString(n->Title);
        w.WriteString(n->Body);
        w.WriteString(n->Subtitle);
        w.WriteString(n->Group);
        w.WriteBool(n->BadgeNumber.has_value());
        if (n->BadgeNumber)
            w.WriteInt32(*n->BadgeNumber);
        // A missing time is stored as 0 ticks, and Decode always sets a time, so the difference is
        // lost; the manager saves only entries that have one.
        w.WriteInt64(n->DeliveryTime ? n->DeliveryTime->ticks : 0);
    }
    return w.TakeBytes();
}

bool Serializer::Decode(std::span<const std::uint8_t> bytes, INotifyPlatform& platform,
                        std::vector<NotificationRef>& out, std::string& error) {
    engine::BinaryReader r(bytes);
    std::uint8_t version = 0;
    std::int32_t count = 0;
    if (!r.ReadUInt8(version) || !r.ReadInt32(count)) {
        error = "no header";
        return false;
    }
    if (count < 0) {
        error = "negative count " + std::to_string(count);
        return false;
    }
    // Checked before reserve, so a corrupt count cannot ask for a huge allocation. With 27 bytes
    // left, 27 / 14 allows one record and a count of 2 is refused. Dividing also avoids the
    // overflow that multiplying the count could cause.
    if (static_cast<std::size_t>(count) > r.remaining() / kSmallestRecord) {
        error = "count " + std::to_string(count) + " larger than the data";
        return false;
    }
    // Cleared only once the header has passed. If a later record fails, out still holds the
    // records before it, so callers must discard it when false is returned.
    out.clear();
    out.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        NotificationRef n = platform.CreateNotification();
        if (!n) {
            error = "the platform made no notification object";
            return false;
        }
        bool hasId = false, hasBadge = false;
        std::int32_t id = 0, badge = 0;
        std::int64_t ticks = 0;
        // The reads of a record are not tested one by one; the failed() check after the last field
        // covers them all, before the record is added to out.
        r.ReadBool(hasId);
        if (hasId && r.ReadInt32(id))
            n->Id = id;
        r.ReadString(n->Title);
        r.ReadString(n->Body);
        r.ReadString(n->Subtitle);
        r.ReadString(n->Group);
        r.ReadBool(hasBadge);
        if (hasBadge && r.ReadInt32(badge))
            n->BadgeNumber = badge;
        r.ReadInt64(ticks);
        if (r.failed()) {
            error = "record " + std::to_string(i) + " cut short";
            return false;
        }
        // Tested before a LocalDateTime is built from the stored number, so an out-of-range value
        // rejects the whole store.
        if (!LocalDateTime::ValidTicks(ticks)) {
            error = "record " + std::to_string(i) + " has an impossible time";
            return false;
        }
        n->DeliveryTime = LocalDateTime{ticks};
        out.push_back(std::move(n));
    }
    return true;
}

bool Serializer::Serialize(const std::vector<NotificationRef>& notifications) const {
    const std::vector<std::uint8_t> bytes = Encode(notifications);
    const std::string failure = engine::WriteFileAtomically(
        filename, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // The write reports success as an empty string; other text is the reason for the failure.
    if (!failure.empty()) {
        engine::Log::Error("[Notifications] cannot save " + filename.string() + ": " + failure);
        return false;
    }
    return true;
}

std::filesystem::path Serializer::damagedPath() const {
    std::filesystem::path p = filename;
    // Appends to the file name itself, so notifications.bin becomes notifications.bin.damaged in
    // the same folder.
    p += ".damaged";
    return p;
}

// A valid store with a count of 0 yields an empty list, which differs from the nullopt given for
// no file or a failure.
std::optional<std::vector<NotificationRef>> Serializer::Deserialize(INotifyPlatform& platform) const {
    std::error_code ec;
    // The error_code overload does not throw; a failed query counts as no file.
    if (!std::filesystem::exists(filename, ec))
        return std::nullopt;
    std::string contents;
    // An unreadable file stays where it is, unlike a damaged one, so a later call can try it
    // again.
    if (!engine::ReadWholeFile(filename, contents)) {
        engine::Log::Error("[Notifications] cannot read " + filename.string());
        return std::nullopt;
    }
    std::vector<NotificationRef> list;
    std::string error;
    const auto* data = reinterpret_cast<const std::uint8_t*>(contents.data());
    if (Decode({data, contents.size()}, platform, list, error))
        return list;
    // Kept aside rather than deleted, so it can be looked at; the next read finds no file and this line
    // is written once.
    std::filesystem::rename(filename, damagedPath(), ec);
    // By now ec holds the outcome of the rename, which clears it on success, so the message can
    // say whether the file was moved.
    engine::Log::Error(
        "[Notifications] damaged store file " + filename.string() + " (" + error + "), " +
        (ec ? "could not be moved aside: " + ec.message() : "kept as " + damagedPath().filename().string()) +
        "; no notifications restored");
    return std::nullopt;
}

}  // namespace NEB::Services::Internal
