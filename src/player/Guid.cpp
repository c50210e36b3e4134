/*
 * Creates, parses and prints 128-bit identifiers. TryParse settles the form by length, strips one
 * pair of brackets and passes the digits to ParseDigits; Parse turns its empty result into an
 * exception. Bytes are read and written in text order, so ToString gives back what was parsed, in
 * lower case.
 */
#include "player/Guid.h"

#include <random>
#include <stdexcept>

#include "engine/system/Crypto.h"

namespace {

// Reads 32 hex digits, skipping hyphens exactly where the grouped form has them when `grouped`.
std::optional<Guid> ParseDigits(std::string_view text, bool grouped) {
    // The text must be 32 characters long, or 36 when grouped, as the indexing below has no bounds
    // check of its own.
    Guid guid;
    std::size_t pos = 0;
    for (int i = 0; i < 16; ++i) {
        // Hyphens come before bytes 4, 6, 8 and 10, which is after 8, 12, 16 and 20 digits.
        if (grouped && (i == 4 || i == 6 || i == 8 || i == 10)) {
            if (text[pos] != '-')
                return std::nullopt;
            ++pos;
        }
        const int hi = engine::HexDigitValue(text[pos]);
        const int lo = engine::HexDigitValue(text[pos + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        guid.bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
        pos += 2;
    }
    return guid;
}

}  // namespace

Guid Guid::NewGuid() {
    Guid guid;
    if (!engine::SecureRandom::Fill(guid.bytes)) {
        // The secure source failed (it zeroes the buffer); identifiers must still differ.
        std::random_device device;
        for (auto& b : guid.bytes)
            b = static_cast<std::uint8_t>(device());
    }
    // The masks keep the random low bits: 0xab becomes 0x4b here, and 0xff becomes 0xbf in byte 8.
    guid.bytes[6] = static_cast<std::uint8_t>((guid.bytes[6] & 0x0f) | 0x40);  // version 4
    guid.bytes[8] = static_cast<std::uint8_t>((guid.bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    return guid;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    if (text.size() == 32)
        return ParseDigits(text, false);
    if (text.size() == 38 &&
        ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
        text = text.substr(1, 36);
    if (text.size() == 36)
        return ParseDigits(text, true);
    return std::nullopt;
}

Guid Guid::Parse(std::string_view text) {
    if (auto guid = TryParse(text))
        return *guid;
    throw std::invalid_argument("not a GUID: \"" + std::string(text) + "\"");
}

std::string Guid::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += '-';
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0x0f];
    }
    return out;
}
