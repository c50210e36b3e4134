/*
 * Appends values to one growing byte vector, lowest byte first whatever the host's byte order.
 * Floating-point values go out as their raw bits through the integer writers, so NaN payloads and
 * negative zero are kept.
 */
#include "engine/system/BinaryWriter.h"

#include <bit>
#include <cstring>

namespace engine {

void BinaryWriter::WriteUInt16(std::uint16_t v) {
    _bytes.push_back(static_cast<std::uint8_t>(v));
    _bytes.push_back(static_cast<std::uint8_t>(v >> 8));
}

void BinaryWriter::WriteUInt32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        _bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void BinaryWriter::WriteUInt64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        _bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void BinaryWriter::WriteFloat(float v) {
    WriteUInt32(std::bit_cast<std::uint32_t>(v));
}

void BinaryWriter::WriteDouble(double v) {
    WriteUInt64(std::bit_cast<std::uint64_t>(v));
}

void BinaryWriter::Write7BitEncodedInt(std::uint32_t v) {
    // Bytes with the high bit set announce another: 300 becomes AC 02. Zero skips the loop and
    // still takes one byte.
    while (v >= 0x80) {
        _bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    _bytes.push_back(static_cast<std::uint8_t>(v));
}

void BinaryWriter::WriteString(std::string_view s) {
    Write7BitEncodedInt(static_cast<std::uint32_t>(s.size()));
    _bytes.insert(_bytes.end(), s.begin(), s.end());
}

// Writes no length, so whoever reads the bytes must know how many there are.
void BinaryWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
}

}  // namespace engine
