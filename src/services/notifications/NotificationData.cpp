/*
 * Describes a notification template: when it is due, how it reads in a log and whether it may be
 * used. GetDeliveryTime reads the same four time fields in two ways, as a delay from now or as a
 * clock time on a chosen day, and GetDeliveryString and the validity checks follow the same
 * deliveryType. EncodeEmoji stands apart and turns written code points such as U+1F600 into UTF-8
 * through AppendUtf8.
 */
#include "services/notifications/NotificationData.h"

#include <cstdint>

#include "engine/system/Crypto.h"

namespace NEB::Services::Internal {
namespace {

std::string Counted(std::int32_t n, const char* one, const char* many) {
    return std::to_string(n) + (n == 1 ? one : many);
}

// "{0} minutes" from ten up, "0{0} minute" for one, "0{0} minutes" below ten (so zero is "00 minutes").
std::string TwoDigits(std::int32_t n, const char* one, const char* many) {
    if (n >= 10)
        return std::to_string(n) + many;
    return "0" + std::to_string(n) + (n == 1 ? one : many);
}

// Expects a valid code point, which EncodeEmoji checks first. Each byte after the lead carries six
// bits: 0x1F600 takes the last branch and becomes F0 9F 98 80.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

NotificationData::NotificationData(TriggerType _type, std::int32_t _id, std::string _nameID,
                                   std::string _title, std::string _body, DeliveryType _deliveryType,
                                   std::int32_t _days, std::int32_t _hours, std::int32_t _minutes,
                                   std::int32_t _seconds)
    : Id(_id),
      nameID(std::move(_nameID)),
      Type(_type),
      Title(std::move(_title)),
      Body(std::move(_body)),
      deliveryType(_deliveryType),
      Days(_days),
      Hours(_hours),
      Minutes(_minutes),
      Seconds(_seconds) {}

LocalDateTime NotificationData::GetDeliveryTime(LocalDateTime now) const {
    if (deliveryType == DeliveryType::TimeSpan) {
        // Computed in double because the product can pass the 32-bit range: 30,000 days are
        // 2,592,000,000 seconds. One day and two hours give 93,600.
        const double seconds = static_cast<double>(Days) * 86400 + static_cast<double>(Hours) * 3600 +
                               static_cast<double>(Minutes) * 60 + Seconds;
        return now.AddSeconds(seconds);
    }
    // Days chooses the date and the other fields replace the time of day. With Days 1 and
    // 09:30:00, any moment on 2026-12-24 gives 2026-12-25 09:30:00. Zero or negative Days keep
    // today's date, so the result can lie before now.
    const LocalDateTime day = Days > 0 ? now.AddDays(Days) : now;
    const LocalDateTime::Parts p = day.ToParts();
    return LocalDateTime::FromParts(p.year, p.month, p.day, Hours, Minutes, Seconds);
}

// A time span of 1 day, 2 hours, 5 minutes and 0 seconds reads "after 1 day and 2 hours 05 minutes
// 00 seconds"; a specific time uses "in" where this has "and".
std::string NotificationData::GetDeliveryString() const {
    const bool timeSpan = deliveryType == DeliveryType::TimeSpan;
    const std::string d = Days >= 1 ? "after " + Counted(Days, " day", " days") : std::string();
    const std::string w = timeSpan ? (Days > 0 ? "and" : "after") : "in";
    const std::string h = Hours >= 1 ? Counted(Hours, " hour", " hours") : std::string();
    return d + " " + w + " " + h + " " + TwoDigits(Minutes, " minute", " minutes") + " " +
           TwoDigits(Seconds, " second", " seconds");
}

std::string NotificationData::ToString() const {
    return "Notification " + nameID + " (id=" + std::to_string(Id) + ", title=" + Title +
           ", time=" + GetDeliveryString() + ")";
}

bool NotificationData::HasValidClockTime() const {
    // A time span may exceed clock ranges, such as 90 minutes, so only specific times are checked.
    if (deliveryType != DeliveryType::SpecificTime)
        return true;
    return Hours >= 0 && Hours <= 23 && Minutes >= 0 && Minutes <= 59 && Seconds >= 0 && Seconds <= 59;
}

bool NotificationData::IsValid() const {
    // The sum mixes units because only its sign matters. It is widened to 64 bits so that large
    // fields cannot overflow. A specific time of 00:00:00 with Days 0 sums to zero and is not
    // valid.
    const std::int64_t delay = static_cast<std::int64_t>(Days) + Hours + Minutes + Seconds;
    return Id > 0 && !Title.empty() && delay > 0 && HasValidClockTime();
}

std::string NotificationData::EncodeEmoji(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // A match needs "U+" and at least one hex digit; anything else is copied one byte at a
        // time, which leaves existing UTF-8 text unchanged.
        if (text[i] != 'U' || i + 2 >= text.size() || text[i + 1] != '+' ||
            engine::HexDigitValue(text[i + 2]) < 0) {
            out += text[i++];
            continue;
        }
        // The whole run of hex digits is the match, as the pattern is greedy.
        std::size_t end = i + 2;
        std::uint64_t value = 0;
        bool overflow = false;
        while (end < text.size() && engine::HexDigitValue(text[end]) >= 0) {
            value = value * 16 + static_cast<std::uint64_t>(engine::HexDigitValue(text[end]));
            // Once set, the flag stays set, so a very long run of digits is still rejected after
            // value wraps around.
            overflow = overflow || value > 0x10FFFF;
            ++end;
        }
        // Surrogates and values above 0x10FFFF have no UTF-8 form, so their text is kept as
        // written: "U+D800" stays "U+D800", while "U+41" becomes "A".
        const bool scalar = !overflow && !(value >= 0xD800 && value <= 0xDFFF);
        if (scalar)
            AppendUtf8(out, static_cast<std::uint32_t>(value));
        else
            out.append(text.substr(i, end - i));
        i = end;
    }
    return out;
}

}  // namespace NEB::Services::Internal
