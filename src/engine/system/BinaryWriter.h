#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Little-endian binary encoder. Strings are a 7-bit-encoded length (low seven bits first, high bit set
// while more bytes follow: 200 -> C8 01) and then their UTF-8 bytes.
class BinaryWriter {
  public:
    void WriteUInt8(std::uint8_t v) { _bytes.push_back(v); }
    void WriteInt8(std::int8_t v) { WriteUInt8(static_cast<std::uint8_t>(v)); }
    void WriteUInt16(std::uint16_t v);
    void WriteInt16(std::int16_t v) { WriteUInt16(static_cast<std::uint16_t>(v)); }
    void WriteUInt32(std::uint32_t v);
    void WriteInt32(std::int32_t v) { WriteUInt32(static_cast<std::uint32_t>(v)); }
    void WriteUInt64(std::uint64_t v);
    void WriteInt64(std::int64_t v) { WriteUInt64(static_cast<std::uint64_t>(v)); }
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteBool(bool v) { WriteUInt8(v ? 1 : 0); }
    void Write7BitEncodedInt(std::uint32_t v);
    void WriteString(std::string_view s);
    void WriteBytes(std::span<const std::uint8_t> bytes);

    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(_bytes); }
    std::size_t size() const { return _bytes.size(); }

  private:
    std::vector<std::uint8_t> _bytes;
};

}  // namespace engine
